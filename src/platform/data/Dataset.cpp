// Datasets: rows read into memory with a current row, a filter, and writing back by key.
#include "Dataset.h"

#include "DbError.h"
#include "Filter.h"
#include "platform/Format.h"

#include <cmath>
#include <optional>

namespace {

// Maps the server's type id of a column to the program's field type. Every id not listed here
// reads as Text, so a column of any other type still loads, and valueText shows it through its
// default branch.
FieldType typeOf(unsigned int oid)
{
    switch (oid) {
    case 16: return FieldType::Boolean;
    case 21:
    case 23: return FieldType::Integer;
    case 20:
    case 26: return FieldType::LargeInt;
    case 700:
    case 701: return FieldType::Float;
    case 1700: return FieldType::Numeric;
    case 1082: return FieldType::Date;
    case 1114:
    case 1184: return FieldType::DateTime;
    case 1042: return FieldType::FixedChar;
    default: return FieldType::Text;
    }
}

// Quotes a column name as an SQL identifier by doubling each double quote and wrapping the result
// in quotes, so a"b becomes "a""b". Only column names go through it; table names from the update
// table are put into the statements as they stand.
QString quotedName(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// One shared null value, returned for a field that has no value in the current row.
const QVariant& nullValue()
{
    static const QVariant v;
    return v;
}

// One reporter for the whole program, set through setChangedRowReporter and used only by
// staleRowError; while it is null, the built-in message is used.
Dataset::ChangedRowReporter g_changedRowReporter = nullptr;

} // namespace

// ---------------------------------------------------------------------------------------------
// Field

QString Field::name() const { return ds_->fieldName(index_); }

FieldType Field::type() const { return ds_->fieldType(index_); }

// Reads through currentRow(), so while a row is being edited or inserted the field shows the edit
// buffer, not the stored row. With no current row, or an index out of range (-1 for a field of a
// never-opened dataset), the value is null.
QVariant Field::value() const
{
    const QList<QVariant>* row = ds_->currentRow();
    if (!row || index_ < 0 || index_ >= row->size()) return nullValue();
    return row->at(index_);
}

bool Field::isNull() const { return value().isNull(); }

QString Field::asString() const { return Dataset::valueText(value(), type()); }

// Null reads as 0. Doubles are rounded to the nearest integer, halves away from zero (2.5 gives 3,
// -2.5 gives -3). Texts are trimmed and must be whole integers, so "12.0" fails. Every failure,
// including dates, throws a DbError.
long long Field::asLargeInt() const
{
    const QVariant v = value();
    if (v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return v.toLongLong();
    case QMetaType::Double:
        return std::llround(v.toDouble());
    case QMetaType::QString: {
        bool ok = false;
        const long long n = v.toString().trimmed().toLongLong(&ok);
        if (ok) return n;
        break;
    }
    default:
        break;
    }
    throw DbError(QStringLiteral("'%1' - недопустимое целое значение поля '%2'").arg(v.toString(), name()));
}

int Field::asInteger() const
{
    // Goes through asLargeInt and then checks the 32-bit range, so 3000000000 throws instead of
    // wrapping around.
    const long long n = asLargeInt();
    if (n < INT32_MIN || n > INT32_MAX)
        throw DbError(QStringLiteral("Значение %1 поля '%2' не помещается в целое").arg(n).arg(name()));
    return int(n);
}

double Field::asFloat() const
{
    // Null reads as 0. Numbers and booleans convert directly; any other value is converted to text
    // and parsed by tryStrToFloat, and a text that does not parse throws.
    const QVariant v = value();
    if (v.isNull()) return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return v.toDouble();
    default: {
        double d = 0;
        if (tryStrToFloat(v.toString(), d)) return d;
        throw DbError(QStringLiteral("'%1' - недопустимое число в поле '%2'").arg(v.toString(), name()));
    }
    }
}

QDate Field::asDate() const
{
    // Only date and date-time values give a date (a date-time gives its date part). Null, texts
    // and every other type give an invalid QDate without throwing.
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return QDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    // A plain date becomes the start of that day in local time.
    if (v.typeId() == QMetaType::QDate) return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    return QDateTime();
}

void Field::setValue(const QVariant& v) const
{
    // The method is const, but it changes the dataset through const_cast. It works only in Edit or
    // Insert state. Marking the field as changed makes post() send only the changed columns, and
    // modified_ lets moveTo() and append() tell a row that was typed into from an untouched new
    // one.
    Dataset* ds = const_cast<Dataset*>(ds_);
    if (ds->state_ != Dataset::State::Edit && ds->state_ != Dataset::State::Insert)
        throw DbError(QStringLiteral("Набор данных не в режиме редактирования"));
    ds->buffer_[index_] = v;
    ds->changed_[index_] = true;
    ds->modified_ = true;
    emit ds->rowChanged(ds->recNo());
}

// ---------------------------------------------------------------------------------------------
// Dataset

Dataset::Dataset(Connection* connection, QObject* parent) : QObject(parent), connection_(connection) {}

Dataset::~Dataset() = default;

QString Dataset::valueText(const QVariant& v, FieldType type)
{
    if (v.isNull()) return QString();
    switch (type) {
    case FieldType::Float:
    case FieldType::Numeric:
        return floatToStr(v.toDouble());
    case FieldType::Date:
        return dateToStr(v.toDate());
    case FieldType::DateTime:
        return dateTimeToStr(v.toDateTime());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        if (v.typeId() == QMetaType::Double) return floatToStr(v.toDouble());
        if (v.typeId() == QMetaType::QDate) return dateToStr(v.toDate());
        if (v.typeId() == QMetaType::QDateTime) return dateTimeToStr(v.toDateTime());
        return v.toString();
    }
}

void Dataset::open()
{
    // An active dataset is not read again here; refresh() closes it first.
    if (active()) return;
    if (!connection_) throw DbError(QStringLiteral("Набор данных не связан с подключением"));
    const ResultSet rs = connection_->exec(selectText(), selectValues());
    loadResult(rs);
}

QList<ResultSet> Dataset::openTogether(const QList<Dataset*>& sets, const QList<QPair<QString, QList<QVariant>>>& more)
{
    // Only the datasets that are still closed send their select, in the order of sets, and the
    // statements in more follow them, all in one execMany round trip. The first results are loaded
    // into those datasets and the rest are returned. Every closed set must share one connection.
    QList<Dataset*> closed;
    QList<QPair<QString, QList<QVariant>>> statements;
    Connection* connection = nullptr;
    for (Dataset* d : sets) {
        if (d->active()) continue;
        if (!d->connection_) throw DbError(QStringLiteral("Набор данных не связан с подключением"));
        if (connection && connection != d->connection_) throw DbError(QStringLiteral("Наборы данных на разных подключениях"));
        connection = d->connection_;
        closed << d;
        statements.append({d->selectText(), d->selectValues()});
    }
    if (!connection) {
        // When every set is already open, the first set that has a connection provides it, so the
        // extra statements still run. An empty list leaves no connection and throws.
        for (Dataset* d : sets) connection = connection ? connection : d->connection_;
    }
    if (!connection) throw DbError(QStringLiteral("Набор данных не связан с подключением"));
    statements.append(more);
    const QList<ResultSet> results = connection->execMany(statements);
    for (int i = 0; i < closed.size(); ++i) closed[i]->loadResult(results[i]);
    return results.mid(closed.size());
}

void Dataset::loadResult(const ResultSet& rs)
{
    QList<FieldDef> defs;
    defs.reserve(rs.columns.size());
    for (const ResultColumn& c : rs.columns) defs.append({c.name, typeOf(c.typeOid)});
    fields_ = std::move(defs);
    rows_ = rs.rows;
    // Drops the old compiled filter so that it never runs against the new columns.
    compiled_.reset();
    if (filtered_ && !filterText_.trimmed().isEmpty()) {
        try {
            compiled_ = FilterExpression::compile(filterText_, fieldNames());
        } catch (...) {
            rows_.clear();
            throw;
        }
    }
    state_ = State::Browse;
    applyFilter();
    emit stateChanged();
    emit rowsChanged();
    emit currentChanged();
}

void Dataset::close()
{
    // Clears the rows and the cursor but keeps the field list, the filter and the update table, so
    // fields still resolve by name and open() reads the same way again.
    if (!active()) return;
    rows_.clear();
    visible_.clear();
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    insertedRow_ = -1;
    cur_ = -1;
    eof_ = bof_ = true;
    state_ = State::Inactive;
    emit stateChanged();
    emit rowsChanged();
    emit currentChanged();
}

void Dataset::refresh()
{
    close();
    open();
}

void Dataset::applyFilter()
{
    // visible_ holds the indexes into rows_ of the rows that pass the filter, in order. For
    // example, if only rows 1 and 3 of five pass, visible_ is [1,3] and record number 2 is
    // rows_[3]. The cursor goes to the first visible row.
    visible_.clear();
    visible_.reserve(rows_.size());
    const bool useFilter = filtered_ && compiled_;
    for (int i = 0; i < rows_.size(); ++i) {
        if (!useFilter || compiled_->matches(rows_[i])) visible_.append(i);
    }
    cur_ = visible_.isEmpty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.isEmpty();
}

int Dataset::recordCount() const { return int(visible_.size()); }

// Record numbers are 1-based; with no current row (cur_ -1) this gives 0.
int Dataset::recNo() const { return cur_ + 1; }

void Dataset::moveTo(int index)
{
    if (visible_.isEmpty()) return;
    // The index is clamped into the visible rows, so with five rows moveTo(9) goes to the fifth.
    index = std::clamp(index, 0, int(visible_.size()) - 1);
    if (index == cur_) return;
    // Leaving a row being edited writes it, as moving in a grid does.
    if (state_ == State::Insert && !modified_) {
        cancel();
        // cancel() removed the untouched new row, so the visible list is one shorter; the index is
        // clamped again to stay in range.
        index = std::clamp(index, 0, int(visible_.size()) - 1);
    } else if (state_ == State::Edit || state_ == State::Insert) {
        // If post() throws, the cursor stays on the row being edited.
        post();
    }
    cur_ = index;
    emit currentChanged();
}

void Dataset::setRecNo(int recNo)
{
    if (visible_.isEmpty()) return;
    // Unlike last(), eof stays false even when the record number is the last one.
    moveTo(recNo - 1);
    bof_ = cur_ == 0;
    eof_ = false;
}

void Dataset::first()
{
    moveTo(0);
    bof_ = true;
    eof_ = visible_.isEmpty();
}

void Dataset::last()
{
    moveTo(int(visible_.size()) - 1);
    eof_ = true;
    bof_ = visible_.isEmpty();
}

void Dataset::next()
{
    // On the last row, next() only sets eof and does not move, so a loop running while eof is
    // false ends one call after it reaches the last row.
    if (visible_.isEmpty() || cur_ >= int(visible_.size()) - 1) {
        eof_ = true;
        return;
    }
    moveTo(cur_ + 1);
    bof_ = false;
    eof_ = false;
}

void Dataset::prior()
{
    if (visible_.isEmpty() || cur_ <= 0) {
        bof_ = true;
        return;
    }
    moveTo(cur_ - 1);
    bof_ = false;
    eof_ = false;
}

int Dataset::fieldIndex(const QString& name) const
{
    // The name match ignores case, and when two fields share a name the first one wins.
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

Field Dataset::fieldByName(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0) {
        // A dataset that has never been opened knows no fields yet; its fields read as null.
        if (fields_.isEmpty()) return Field(this, -1);
        throw DbError(QStringLiteral("Поле '%1' не найдено").arg(name));
    }
    return Field(this, i);
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const FieldDef& f : fields_) names << f.name;
    return names;
}

const QList<QVariant>* Dataset::currentRow() const
{
    if (cur_ < 0 || cur_ >= visible_.size()) return nullptr;
    if (state_ == State::Edit || state_ == State::Insert) return &buffer_;
    return &rows_[visible_[cur_]];
}

// Used to read any visible row by record number; the current row shows the edit buffer while it is
// being edited. Out-of-range positions give null.
QVariant Dataset::valueAt(int recNo, int fieldIndex) const
{
    const int i = recNo - 1;
    if (i < 0 || i >= visible_.size() || fieldIndex < 0) return {};
    const QList<QVariant>& row = (i == cur_ && (state_ == State::Edit || state_ == State::Insert))
        ? buffer_ : rows_[visible_[i]];
    return fieldIndex < row.size() ? row[fieldIndex] : QVariant();
}

void Dataset::setFilter(const QString& text)
{
    // Setting the same text again does nothing. The new text takes effect at once only while
    // filtering is on and the dataset is open; otherwise it waits for setFiltered() or the next
    // load.
    if (text == filterText_) return;
    filterText_ = text;
    if (filtered_ && active()) setFiltered(true);
}

void Dataset::setFiltered(bool on)
{
    // Typing is dropped first because applyFilter() rebuilds the visible list and moves the cursor
    // to the first row, so the edited row may no longer be shown.
    if (active() && (state_ == State::Edit || state_ == State::Insert)) cancel();
    filtered_ = on;
    if (!active()) return;
    compiled_.reset();
    if (on && !filterText_.trimmed().isEmpty()) compiled_ = FilterExpression::compile(filterText_, fieldNames());
    applyFilter();
    emit rowsChanged();
    emit currentChanged();
}

bool Dataset::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive)
{
    const int f = fieldIndex(fieldName);
    if (f < 0) throw DbError(QStringLiteral("Поле '%1' не найдено").arg(fieldName));
    for (int i = 0; i < visible_.size(); ++i) {
        const QVariant& v = rows_[visible_[i]][f];
        bool equal = false;
        if (v.isNull() || value.isNull()) {
            equal = v.isNull() && value.isNull();
        } else if (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString) {
            equal = v.toString().compare(value.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
        } else if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            equal = v.toDateTime() == value.toDateTime();
        } else {
            equal = v.toDouble() == value.toDouble();
        }
        if (equal) {
            moveTo(i);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Writing

void Dataset::setUpdateTable(const QString& table, const QStringList& keyFields)
{
    updateTable_ = table;
    keyFields_ = keyFields;
}

void Dataset::setChangedRowReporter(ChangedRowReporter reporter) { g_changedRowReporter = reporter; }

QString Dataset::keyCondition(const QList<QVariant>& row, QList<QVariant>& values) const
{
    QStringList where;
    for (const QString& key : keyFields_) {
        const int f = fieldIndex(key);
        if (f < 0) throw DbError(QStringLiteral("Поле ключа '%1' не найдено").arg(key));
        values << row[f];
        where << quotedName(fields_[f].name) + QStringLiteral(" = $") + QString::number(values.size());
    }
    return where.join(QStringLiteral(" AND "));
}

DbError Dataset::staleRowError(const QList<QVariant>& row) const
{
    QList<QVariant> values;
    const QString where = keyCondition(row, values);
    const bool present = !connection_->exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(updateTable_, where), values).rows.isEmpty();
    if (!present)
        return DbError(QStringLiteral("Запись не найдена: её изменили или удалили на другом рабочем месте."),
                       QString::fromLatin1(kSqlStateRowChanged));
    QStringList key;
    for (const QVariant& v : values) key << v.toString();
    if (g_changedRowReporter) return g_changedRowReporter(connection_, updateTable_, key.join(QLatin1Char(',')));
    return DbError(QStringLiteral("Запись изменена на другом рабочем месте: откройте её заново."), QString::fromLatin1(kSqlStateRowChanged));
}

void Dataset::checkWritable() const
{
    if (!active()) throw DbError(QStringLiteral("Набор данных закрыт"));
    if (updateTable_.isEmpty()) throw DbError(QStringLiteral("Набор данных только для чтения"));
}

void Dataset::append()
{
    checkWritable();
    if (state_ == State::Insert && !modified_)
        cancel(); // a new row nobody typed into is dropped, not written empty
    else if (state_ == State::Edit || state_ == State::Insert)
        post();
    buffer_ = QList<QVariant>(fields_.size());
    changed_ = QList<bool>(fields_.size(), false);
    modified_ = false;
    rows_.append(buffer_);
    insertedRow_ = int(rows_.size()) - 1;
    visible_.append(insertedRow_);
    cur_ = int(visible_.size()) - 1;
    state_ = State::Insert;
    bof_ = eof_ = false;
    emit newRecord();
    // Values that newRecord handlers set still count as changed columns, but modified_ is cleared
    // again, so leaving the row without typing drops it instead of writing those defaults.
    modified_ = false;
    emit stateChanged();
    emit rowsChanged();
    emit currentChanged();
}

void Dataset::edit()
{
    checkWritable();
    // Editing copies the current stored row into the buffer; a row already in Edit or Insert state
    // is left as it is.
    if (state_ == State::Edit || state_ == State::Insert) return;
    if (visible_.isEmpty()) {
        append(); // editing an empty dataset starts a new row
        return;
    }
    buffer_ = rows_[visible_[cur_]];
    changed_ = QList<bool>(fields_.size(), false);
    modified_ = false;
    state_ = State::Edit;
    emit stateChanged();
}

void Dataset::replaceRowFrom(const ResultSet& rs, int rowIndex)
{
    // Starts from the buffer, so columns the server did not return keep their typed values. The
    // first returned row is then copied in by column name; with no returned row, the typed values
    // stay.
    QList<QVariant> row = buffer_;
    if (!rs.rows.isEmpty()) {
        for (int c = 0; c < rs.columns.size(); ++c) {
            const int f = fieldIndex(rs.columns[c].name);
            if (f >= 0) row[f] = rs.rows[0][c];
        }
    }
    rows_[rowIndex] = row;
}

void Dataset::post()
{
    if (state_ != State::Edit && state_ != State::Insert) return;
    checkWritable();
    QStringList cols;
    QList<QVariant> values;
    for (int i = 0; i < fields_.size(); ++i) {
        if (changed_[i]) {
            cols << quotedName(fields_[i].name);
            values << buffer_[i];
        }
    }
    // A written row of a list with versions comes back with its new version, to be changed again.
    const QString returning = rowVersion_.isEmpty() ? QStringLiteral("*") : QStringLiteral("*, xmin::text AS ") + quotedName(rowVersion_);
    if (state_ == State::Insert) {
        QString sql;
        if (cols.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING %2").arg(updateTable_, returning);
        } else {
            QStringList ph;
            for (int i = 0; i < cols.size(); ++i) ph << QLatin1Char('$') + QString::number(i + 1);
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                      .arg(updateTable_, cols.join(QStringLiteral(", ")), ph.join(QStringLiteral(", ")), returning);
        }
        const ResultSet rs = connection_->exec(sql, values);
        if (rs.answerLost) return rereadAfterLostAnswer(insertedRow_);
        replaceRowFrom(rs, insertedRow_);
        insertedRow_ = -1;
    } else if (modified_) {
        // The key is taken from the stored row, not the buffer, so a row whose key fields were
        // changed is still found under its old key.
        const QList<QVariant>& original = rows_[visible_[cur_]];
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i) sets << cols[i] + QStringLiteral(" = $") + QString::number(i + 1);
        QString where = keyCondition(original, values);
        if (!rowVersion_.isEmpty()) {
            const int version = fieldIndex(rowVersion_);
            if (version < 0) throw DbError(QStringLiteral("Поле версии '%1' не найдено").arg(rowVersion_));
            // The version read with the row goes last, after the SET and key parameters, and
            // guards the update.
            values << original[version];
            where += QStringLiteral(" AND xmin::text = $") + QString::number(values.size());
        }
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4").arg(updateTable_, sets.join(QStringLiteral(", ")), where, returning);
        if (rowVersion_.isEmpty()) {
            // Without versions, a lost answer means the write took effect, so the rows are read
            // again. An update that matched no row is reported as not found.
            const ResultSet rs = connection_->exec(sql, values);
            if (rs.answerLost) return rereadAfterLostAnswer(visible_[cur_]);
            if (rs.rows.isEmpty())
                throw DbError(QStringLiteral("Запись не найдена: её изменили или удалили на другом рабочем месте."));
            replaceRowFrom(rs, visible_[cur_]);
        } else {
            // Written only while the row has the version it was read with. In a unit, so that a lost
            // answer never leaves it open whether the condition held: the unit commits only when it did.
            ResultSet rs;
            std::optional<DbError> refusal;
            {
                Transaction unit(connection_);
                rs = connection_->exec(sql, values);
                // No returned row means the key or the version did not match, so the unit is left
                // uncommitted and rolls back when it goes out of scope.
                if (rs.rows.isEmpty())
                    refusal = staleRowError(original);
                else
                    unit.commit();
            }
            // The refusal is thrown only after the unit has ended and the rows have been read
            // again, so the user sees what the row holds now.
            if (refusal) {
                rereadAfterRefusal(original);
                throw *refusal;
            }
            replaceRowFrom(rs, visible_[cur_]);
        }
    }
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    state_ = State::Browse;
    emit stateChanged();
    emit rowChanged(recNo());
}

// The row was written, but the server's answer (the row as stored) was lost with the session: the
// rows are read again and the dataset stands on the same row number. Should the reading fail too,
// the row stays as typed; the write is done either way.
void Dataset::rereadAfterLostAnswer(int rowIndex)
{
    // The record number is saved before loadResult moves the cursor to the first row. The typed
    // values are stored into the row first, so they stay shown if the reading fails.
    const int row = recNo();
    rows_[rowIndex] = buffer_;
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    insertedRow_ = -1;
    state_ = State::Browse;
    try {
        loadResult(connection_->exec(selectText(), selectValues()));
        setRecNo(row);
    } catch (const DbError&) {
        emit stateChanged();
        emit rowChanged(row);
    }
}

// A row found changed or deleted elsewhere: the typing is dropped and the rows are read again,
// standing on that row when it is still listed (else on the same row number), so that what it holds
// now is shown. Should the reading fail, the rows stay as they were.
void Dataset::rereadAfterRefusal(const QList<QVariant>& row)
{
    const int at = recNo();
    // Only a key made of one field is searched for after the reading; with a composite key the
    // dataset returns to the same record number.
    const int keyIndex = keyFields_.size() == 1 ? fieldIndex(keyFields_[0]) : -1;
    const QVariant key = keyIndex >= 0 ? row[keyIndex] : QVariant();
    buffer_.clear();
    changed_.clear();
    modified_ = false;
    state_ = State::Browse;
    try {
        loadResult(connection_->exec(selectText(), selectValues()));
        if (key.isNull() || !locate(keyFields_[0], key)) setRecNo(at);
    } catch (const DbError&) {
        emit stateChanged();
        emit rowChanged(at);
    }
}

void Dataset::cancel()
{
    // Removing the inserted row shifts every row index above it down by one, so visible index 7
    // becomes 6 when rows_[5] goes.
    if (state_ == State::Insert) {
        const int removed = insertedRow_;
        rows_.removeAt(removed);
        visible_.removeAll(removed);
        for (int& v : visible_) {
            if (v > removed) --v;
        }
        insertedRow_ = -1;
        cur_ = visible_.isEmpty() ? -1 : std::min(cur_, int(visible_.size()) - 1);
        state_ = State::Browse;
        buffer_.clear();
        changed_.clear();
        modified_ = false;
        emit stateChanged();
        emit rowsChanged();
        emit currentChanged();
        return;
    }
    if (state_ == State::Edit) {
        state_ = State::Browse;
        buffer_.clear();
        changed_.clear();
        modified_ = false;
        emit stateChanged();
        emit rowChanged(recNo());
    }
}

void Dataset::deleteRecord()
{
    checkWritable();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit) cancel();
    if (visible_.isEmpty()) return;
    const int rowIndex = visible_[cur_];
    QList<QVariant> values;
    const QString where = keyCondition(rows_[rowIndex], values);
    connection_->exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(updateTable_, where), values);
    rows_.removeAt(rowIndex);
    visible_.removeAt(cur_);
    for (int& v : visible_) {
        if (v > rowIndex) --v;
    }
    cur_ = visible_.isEmpty() ? -1 : std::min(cur_, int(visible_.size()) - 1);
    eof_ = visible_.isEmpty();
    emit rowsChanged();
    emit currentChanged();
}

// ---------------------------------------------------------------------------------------------
// Query, Table, Command

void Query::clearSql()
{
    // Every change of the text closes the query and parses its named parameters again, so the
    // parameter list always matches the text.
    close();
    lines_.clear();
    reparse();
}

void Query::addSql(const QString& line)
{
    close();
    lines_ << line;
    reparse();
}

void Query::setSql(const QString& text)
{
    close();
    lines_ = text.split(QLatin1Char('\n'));
    reparse();
}

void Query::setSql(const QString& text, const QVariantMap& values)
{
    // Values are bound after parsing so that their names already exist in the parameter list.
    setSql(text);
    params_.bindAll(values);
}

void Query::reparse()
{
    parsed_ = parseNamedParams(sql());
    params_.assignNames(parsed_.names);
}

void Table::setTableName(const QString& name, const QStringList& keyFields)
{
    close();
    table_ = name;
    setUpdateTable(name, keyFields);
}

QString Table::selectText() const
{
    // The version column is the row's xmin as text under the version field's name, the same form
    // that post() compares and returns.
    QString sql = rowVersion().isEmpty() ? QStringLiteral("select * from ") + table_
                                         : QStringLiteral("select *, xmin::text as %1 from %2").arg(quotedName(rowVersion()), table_);
    if (!orderBy_.isEmpty()) sql += QStringLiteral(" order by ") + orderBy_;
    return sql;
}

void Command::setSql(const QString& text)
{
    text_ = text;
    parsed_ = parseNamedParams(text);
    params_.assignNames(parsed_.names);
}

void Command::setSql(const QString& text, const QVariantMap& values)
{
    setSql(text);
    params_.bindAll(values);
}

long long Command::execute()
{
    // Runs the parsed text with the parameter values in name order and answers the affected-row
    // count, which is -1 when the statement took effect but its answer was lost.
    if (!connection_) throw DbError(QStringLiteral("Команда не связана с подключением"));
    return connection_->exec(parsed_.text, params_.valuesFor(parsed_.names)).affected;
}
