// The history of changes as people read it: its lines, and their export.
#include "ChangeLog.h"

#include "db/Roles.h"
#include "export/ExcelLink.h"
#include "export/SheetExport.h"
#include "platform/Format.h"
#include "platform/data/Dataset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace changelog {

namespace {

// How a field's value reads. Names stand for the numbers of workers, items, operations, operation
// kinds and groups (the name they have now; "№ N" when the row is gone); "extra" fields are the
// installation's own, which the program never writes: shown when a change touches them, left out
// of an added or deleted record's lines; "hidden" fields are never shown.
struct FieldDef {
    // Schema-qualified table name, matched against h.table_name of each history row in the join of
    // linesSql.
    const char* table;
    // Key in the history row's changes object, matched against c.key; a key with no entry here
    // still gets lines, with a null f.kind.
    const char* field;
    // Heading shown in the "Поле" column; an empty label falls back to the raw key through nullif
    // in linesSql.
    const char* label;
    // The word valueSql tests to pick how the value reads; "plain", or any word it does not test,
    // falls to the number or trimmed-text branches, and whereSql filters on "hidden" and "extra".
    const char* kind;
};

// Position in this array becomes each field's ord (counted from 1 by fieldsJson), so a change's
// lines follow this order; keys not listed sort after all of them, at 100000, then by key name.
constexpr FieldDef kFields[] = {
    // shift records
    {"accounts_dep.smena", "id", "№ записи", "plain"},
    {"accounts_dep.smena", "data", "Дата", "date"},
    {"accounts_dep.smena", "smena", "Смена", "plain"},
    {"accounts_dep.smena", "w_id", "Рабочий", "worker"},
    {"accounts_dep.smena", "i_id", "Изделие", "item"},
    {"accounts_dep.smena", "o_id", "Операция", "operation"},
    {"accounts_dep.smena", "color", "Цвет", "plain"},
    {"accounts_dep.smena", "time", "Часы", "plain"},
    {"accounts_dep.smena", "kol_vo", "Кол-во", "plain"},
    {"accounts_dep.smena", "brak", "Брак", "plain"},
    {"accounts_dep.smena", "cena", "Цена", "plain"},
    {"accounts_dep.smena", "ok", "Принята", "plain"},
    {"accounts_dep.smena", "vvod", "Введена", "datetime"},
    {"accounts_dep.smena", "prize", "Премия", "extra"},
    {"accounts_dep.smena", "id_doc", "Документ", "extra"},
    {"accounts_dep.smena", "id_doc_item", "Строка документа", "extra"},
    {"accounts_dep.smena", "f_gds_qty_use", "Расход", "extra"},
    {"accounts_dep.smena", "id_gds_use", "Расходуемое изделие", "extra"},
    {"accounts_dep.smena", "id_cons_use", "Потребитель", "extra"},
    // auxiliary work records
    {"accounts_dep.fatigue", "id", "№ записи", "plain"},
    {"accounts_dep.fatigue", "d_date", "Дата", "date"},
    {"accounts_dep.fatigue", "i_smena", "Смена", "plain"},
    {"accounts_dep.fatigue", "id_p", "Рабочий", "worker"},
    {"accounts_dep.fatigue", "id_o", "Работа", "kind"},
    {"accounts_dep.fatigue", "id_nom", "Ном. группа", "group"},
    {"accounts_dep.fatigue", "cnt", "Часы", "plain"},
    {"accounts_dep.fatigue", "price", "Цена", "plain"},
    {"accounts_dep.fatigue", "i_holiday", "Выходной", "yesno"},
    {"accounts_dep.fatigue", "i_night", "Ночь", "yesno"},
    {"accounts_dep.fatigue", "i_mnth", "Месяц", "month"},
    {"accounts_dep.fatigue", "i_year", "Год", "plain"},
    // norm rows
    {"accounts_dep.norm", "id", "№ нормы", "plain"},
    {"accounts_dep.norm", "o_id", "Операция", "operation"},
    {"accounts_dep.norm", "norma", "Норма", "plain"},
    {"accounts_dep.norm", "prize", "Премия", "plain"},
    {"accounts_dep.norm", "price", "Цена", "plain"},
    // operations
    {"accounts_dep.oper", "id", "№ операции", "plain"},
    {"accounts_dep.oper", "i_id", "Изделие", "item"},
    {"accounts_dep.oper", "vid", "Операция", "kind"},
    {"accounts_dep.oper", "naimen", "Вид продукции", "product"},
    {"accounts_dep.oper", "cena_new", "Цена", "plain"},
    {"accounts_dep.oper", "cena", "Цена (установки)", "extra"},
    // operation kinds
    {"accounts_dep.vid_oper", "id", "№ вида", "plain"},
    {"accounts_dep.vid_oper", "vid", "Операция", "plain"},
    // workers
    {"accounts_dep.person", "id", "Таб. №", "plain"},
    {"accounts_dep.person", "fio", "Фамилия И.О.", "plain"},
    {"accounts_dep.person", "s_staffpos_hl", "Должность", "plain"},
    // items
    {"cmn_gds_and_srv.gds_and_srv", "id", "№ изделия", "plain"},
    {"cmn_gds_and_srv.gds_and_srv", "s_caption", "Марка", "plain"},
    {"cmn_gds_and_srv.gds_and_srv", "s_description", "Описание", "plain"},
    {"cmn_gds_and_srv.gds_and_srv", "massa", "Масса", "plain"},
    {"cmn_gds_and_srv.gds_and_srv", "id_class_item", "Ном. группа", "group"},
    {"cmn_gds_and_srv.gds_and_srv", "id_msm_bs", "Ед. измерения", "extra"},
    // nomenclature groups
    {"cmn_classifier.item", "id", "№ группы", "plain"},
    {"cmn_classifier.item", "s_caption", "Наименование", "plain"},
    {"cmn_classifier.item", "b_excluded", "Не используется", "yesno"},
    {"cmn_classifier.item", "s_code", "Код", "extra"},
    {"cmn_classifier.item", "s_description", "Описание", "extra"},
    {"cmn_classifier.item", "d_excluded_date", "Дата исключения", "extra"},
    {"cmn_classifier.item", "id_level", "Уровень", "extra"},
    {"cmn_classifier.item", "id_classifier", "Классификатор", "extra"},
    {"cmn_classifier.item", "id_parent", "Родитель", "extra"},
    // users (the code is written out as "***" only)
    {"accounts_dep.app_user", "id", "№ пользователя", "plain"},
    {"accounts_dep.app_user", "name", "Имя", "plain"},
    {"accounts_dep.app_user", "role", "Роль", "role"},
    {"accounts_dep.app_user", "code_hash", "Код входа", "plain"},
    {"accounts_dep.app_user", "code_salt", "", "hidden"},
    {"accounts_dep.app_user", "active", "Работает", "yesno"},
    {"accounts_dep.app_user", "created_at", "Заведён", "datetime"},
    // closed months (who and when are the change's own)
    {"accounts_dep.month_state", "id", "", "hidden"},
    {"accounts_dep.month_state", "year", "Год", "plain"},
    {"accounts_dep.month_state", "month", "Месяц", "month"},
    {"accounts_dep.month_state", "closed", "Закрыт", "yesno"},
    {"accounts_dep.month_state", "changed_by", "", "hidden"},
    {"accounts_dep.month_state", "changed_at", "", "hidden"},
};

// The record's name where it has one (a select of one value by the record's number, :id); the
// rest are known by their number.
struct KindDef {
    // Matched against h.table_name by kindSql and recordSql through the :kind_table_N parameters.
    const char* table;
    const char* title;
    // One-value select with :id, which recordSql replaces by h.record_id::numeric; nullptr leaves
    // the record known as "№ N".
    const char* name;
};

// The index i of each entry becomes the suffix of :kind_table_i and :kind_title_i, so an entry
// added here appears in kindSql, recordSql, kindValues and kinds() together.
constexpr KindDef kKinds[] = {
    {"accounts_dep.smena", "Запись табеля", nullptr},
    {"accounts_dep.fatigue", "Хоз. работы, ср. сдельная", nullptr},
    {"accounts_dep.norm", "Норма и цена", nullptr},
    {"accounts_dep.oper", "Операция изделия",
     "select g.s_caption || '; ' || btrim(k.vid) from accounts_dep.oper o join cmn_gds_and_srv.gds_and_srv g on g.id=o.i_id "
     "join accounts_dep.vid_oper k on k.id=o.vid where o.id=:id"},
    {"accounts_dep.vid_oper", "Вид операции", "select btrim(k.vid) from accounts_dep.vid_oper k where k.id=:id"},
    {"accounts_dep.person", "Рабочий", "select p.fio from accounts_dep.person p where p.id=:id"},
    {"cmn_gds_and_srv.gds_and_srv", "Изделие", "select g.s_caption from cmn_gds_and_srv.gds_and_srv g where g.id=:id"},
    {"cmn_classifier.item", "Ном. группа", "select i.s_caption from cmn_classifier.item i where i.id=:id"},
    {"accounts_dep.app_user", "Пользователь", "select u.name from accounts_dep.app_user u where u.id=:id"},
    {"accounts_dep.month_state", "Закрытие месяца",
     "select accounts_dep.month_name(s.month) || ' ' || s.year from accounts_dep.month_state s where s.id=:id"},
};

// The tables hold UTF-8 literals with Cyrillic text, so they are read with fromUtf8.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The number a JSON value holds, for the look-ups by number.
QString number(const QString& v) { return QStringLiteral("(%1#>>'{}')::numeric").arg(v); }

// "№ 17" when the row a number named is gone.
QString named(const QString& select, const QString& v)
{
    // The subselect yields null when the row is gone, so coalesce falls to the JSON value's text:
    // a value 17 whose worker was deleted reads "№ 17".
    return QStringLiteral("coalesce((%1), '№ ' || (%2#>>'{}'))").arg(select, v);
}

// The text of a JSON value `v` of a field whose kind is the column f.kind.
QString valueSql(const QString& v)
{
    // #>>'{}' takes the JSON value as text without quotes, so a string "abc" gives abc and a
    // number 17 gives 17.
    const QString raw = v + QStringLiteral("#>>'{}'");
    // The numeric form is compared with the ids in the look-ups of named().
    const QString id = number(v);
    // A missing key (SQL null) and a JSON null both read as empty; a number of no named kind loses
    // trailing zeros through trim_scale and takes the user's separator, so 1.2500 reads "1,25"
    // with a comma separator; the first arg() fills %1 to %6, and the second fills the %7 and %8
    // still left.
    return QStringLiteral(
               "case when %1 is null or jsonb_typeof(%1)='null' then ''\n"
               " when f.kind='worker' then %2\n"
               " when f.kind='item' then %3\n"
               " when f.kind='operation' then %4\n"
               " when f.kind='kind' then %5\n"
               " when f.kind='group' then %6\n"
               " when f.kind='date' then to_char((%7)::date, 'DD.MM.YYYY')\n"
               " when f.kind='datetime' then to_char((%7)::timestamptz, 'DD.MM.YYYY HH24:MI:SS')\n"
               " when f.kind='yesno' then case when %7 in ('1', 'true') then 'да' else 'нет' end\n"
               " when f.kind='role' then %8\n"
               " when f.kind='product' then case when %7='0' then 'Готовая продукция' else 'Заготовки' end\n"
               " when f.kind='month' then coalesce(accounts_dep.month_name((%7)::integer), %7)\n"
               " when jsonb_typeof(%1)='number' then replace(trim_scale((%7)::numeric)::text, '.', :separator)\n"
               " else btrim(%7) end")
        .arg(v,
             named(QStringLiteral("select p.fio from accounts_dep.person p where p.id=%1").arg(id), v),
             named(QStringLiteral("select g.s_caption from cmn_gds_and_srv.gds_and_srv g where g.id=%1").arg(id), v),
             named(QStringLiteral("select g.s_caption || '; ' || btrim(k.vid) from accounts_dep.oper o "
                                  "join cmn_gds_and_srv.gds_and_srv g on g.id=o.i_id join accounts_dep.vid_oper k on k.id=o.vid "
                                  "where o.id=%1").arg(id), v),
             named(QStringLiteral("select btrim(k.vid) from accounts_dep.vid_oper k where k.id=%1").arg(id), v),
             named(QStringLiteral("select i.s_caption from cmn_classifier.item i where i.id=%1").arg(id), v))
        .arg(raw, roleTitleSql(raw));
}

// The fields as a table of the statement: table, key, label, order, kind; the rows are the value of
// the parameter :fields (fieldsJson()).
QString fieldsSql()
{
    // Turns the JSON array into rows aliased f with the columns tab, key, label, ord and kind,
    // which the left join and valueSql's f.kind refer to.
    return QStringLiteral("jsonb_to_recordset(:fields::jsonb) f(tab text, key text, label text, ord integer, kind text)");
}

QString fieldsJson()
{
    // The whole field table goes to the database as one parameter instead of one parameter per
    // field.
    QJsonArray rows;
    int order = 0;
    for (const FieldDef& f : kFields)
        rows.append(QJsonObject{{"tab", text(f.table)}, {"key", text(f.field)}, {"label", text(f.label)}, {"ord", ++order}, {"kind", text(f.kind)}});
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}

// The kinds' tables and titles are the parameters :kind_table_N and :kind_title_N (kindValues()).
QString kindSql()
{
    QStringList cases;
    for (int i = 0; i < int(std::size(kKinds)); ++i) cases << QStringLiteral("when :kind_table_%1 then :kind_title_%1").arg(i);
    // A table not listed in kKinds shows its own name through the else branch.
    return QStringLiteral("case h.table_name %1 else h.table_name end").arg(cases.join(QLatin1Char(' ')));
}

QString recordSql()
{
    QStringList cases;
    for (int i = 0; i < int(std::size(kKinds)); ++i) {
        const KindDef& k = kKinds[i];
        // Kinds without a name select get no case, but the index i still counts them, so the
        // parameter numbers stay in step with kindValues.
        if (!k.name) continue;
        cases << QStringLiteral("when :kind_table_%1 then (%2)").arg(QString::number(i),
                                                                     text(k.name).replace(QStringLiteral(":id"), QStringLiteral("h.record_id::numeric")));
    }
    // The case yields null for an unlisted table or a gone row, so coalesce shows "№ " and the
    // record's number.
    return QStringLiteral("coalesce(case h.table_name %1 end, '№ ' || h.record_id)").arg(cases.join(QLatin1Char(' ')));
}

QVariantMap kindValues()
{
    QVariantMap values;
    // Both parameters are bound for every index, including kinds without a name select.
    for (int i = 0; i < int(std::size(kKinds)); ++i) {
        values.insert(QStringLiteral("kind_table_%1").arg(i), text(kKinds[i].table));
        values.insert(QStringLiteral("kind_title_%1").arg(i), text(kKinds[i].title));
    }
    return values;
}

// What the filter asks for is given as the values of the parameters :from_day, :to_day, :user_id,
// :table_name and :record_id (filterValues()), never written into the statement.
QString whereSql(const Filter& filter)
{
    QStringList where;
    if (filter.from.isValid()) where << QStringLiteral("h.at >= :from_day::date");
    // The end day is exclusive: a filter up to the first of a month takes in all of the month
    // before it.
    if (filter.to.isValid()) where << QStringLiteral("h.at < :to_day::date");
    // kNoUser asks for changes made with no user; then no :user_id is bound, matching
    // filterValues.
    if (filter.user) where << (*filter.user == kNoUser ? QStringLiteral("h.user_id is null") : QStringLiteral("h.user_id = :user_id"));
    if (!filter.table.isEmpty()) where << QStringLiteral("h.table_name = :table_name");
    if (!filter.recordId.isEmpty()) where << QStringLiteral("h.record_id = :record_id");
    // An added or deleted record's installation fields say nothing of what was done.
    where << QStringLiteral("coalesce(f.kind, '') <> 'hidden'")
          << QStringLiteral("(coalesce(f.kind, '') <> 'extra' or h.action = 'update')");
    // Always at least the two kind conditions, so the where clause is never empty.
    return where.join(QStringLiteral("\n and "));
}

QVariantMap filterValues(const Filter& filter)
{
    // Each parameter is bound exactly when whereSql writes its condition; changing one without the
    // other leaves a parameter unbound or unused.
    QVariantMap values;
    if (filter.from.isValid()) values.insert(QStringLiteral("from_day"), filter.from);
    if (filter.to.isValid()) values.insert(QStringLiteral("to_day"), filter.to);
    if (filter.user && *filter.user != kNoUser) values.insert(QStringLiteral("user_id"), *filter.user);
    if (!filter.table.isEmpty()) values.insert(QStringLiteral("table_name"), filter.table);
    if (!filter.recordId.isEmpty()) values.insert(QStringLiteral("record_id"), filter.recordId);
    return values;
}

} // namespace

const QList<Kind>& kinds()
{
    // Built once, on the first call, in the order of kKinds.
    static const QList<Kind> all = [] {
        QList<Kind> out;
        for (const KindDef& k : kKinds) out << Kind{text(k.table), text(k.title)};
        return out;
    }();
    return all;
}

QString linesSql(const Filter& filter)
{
    // One result row per changed key of each history row; element 0 of c.value is read as the old
    // value and element 1 as the new one, and any action other than insert or update reads as
    // "Удалена".
    return QStringLiteral("select h.id, h.at, coalesce(h.user_name, h.db_user) as who, h.host,\n"
                          " %1 as kind, %2 as record,\n"
                          " case h.action when 'insert' then 'Добавлена' when 'update' then 'Изменена' else 'Удалена' end as action,\n"
                          " coalesce(nullif(f.label, ''), c.key) as field,\n"
                          " (%3) as was,\n"
                          " (%4) as now\n"
                          "from accounts_dep.history h\n"
                          "cross join lateral jsonb_each(h.changes) c\n"
                          "left join %5 on f.tab = h.table_name and f.key = c.key\n"
                          "where %6\n"
                          "order by h.id, coalesce(f.ord, 100000), c.key")
        .arg(kindSql(), recordSql(), valueSql(QStringLiteral("(c.value->0)")), valueSql(QStringLiteral("(c.value->1)")),
             fieldsSql(), whereSql(filter));
}

QVariantMap linesValues(const Filter& filter)
{
    // The role, kind, filter, field and separator parameters use distinct names, so merging them
    // loses none.
    QVariantMap values = roleTitleValues();
    values.insert(kindValues());
    values.insert(filterValues(filter));
    values.insert(QStringLiteral("fields"), fieldsJson());
    // The decimal separator of the current format settings is passed in, so numbers read as the
    // user's other numbers do.
    values.insert(QStringLiteral("separator"), QString(FormatSettings::current().decimalSeparator));
    return values;
}

void prepare(Query& lines, const Filter& filter)
{
    // The query is closed before it takes the new statement; opening it is left to the caller, as
    // ExportPeriod does.
    lines.close();
    lines.setSql(linesSql(filter), linesValues(filter));
}

QString title(const QDate& from, const QDate& to)
{
    // The end date is exclusive, so the title shows the day before it as the last day of the
    // period.
    return QStringLiteral("Журнал изменений %1-%2").arg(dateToStr(from), dateToStr(to.addDays(-1)));
}

bool Export(ExcelLink& link, Query& lines, const QString& title, QWidget* progress)
{
    using namespace sheetexport;
    // kTitles and kFieldsShown run in parallel: sheet column c shows the field kFieldsShown[c-1].
    static const char* const kTitles[] = {"Когда", "Пользователь", "Рабочее место", "Вид записи", "Запись",
                                          "Действие", "Поле", "Было", "Стало"};
    static const char* const kFieldsShown[] = {"at", "who", "host", "kind", "record", "action", "field", "was", "now"};
    SheetExport how;
    how.title = title;
    how.progress = progress;
    how.header = [&link] {
        // Writes the nine titles into row 1, columns 1 to 9, each with the last flag set.
        int column = 0;
        for (const char* t : kTitles) putText(link, ++column, 1, QString::fromUtf8(t), true);
    };
    how.row = [&link, &lines](int index) {
        // The line with index 0 goes to sheet row 2, right below the titles.
        const int row = index + 2;
        // Column 1 takes the time as a date-time in its own format rather than the field's text.
        putText(link, 1, row, lines.fieldByName(QStringLiteral("at")).asDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")));
        // Columns 2 to 9 take the remaining fields as trimmed text.
        for (int column = 2; column <= 9; ++column)
            putText(link, column, row, lines.fieldByName(QString::fromLatin1(kFieldsShown[column - 1])).asString().trimmed());
    };
    // runExport drives header and rows over the lines, and its result is returned as is.
    return runExport(link, lines, how);
}

bool ExportPeriod(ExcelLink& link, Connection* db, const Filter& filter)
{
    // A query of its own on db, so the export does not move any other query's rows.
    Query lines(db);
    prepare(lines, filter);
    lines.open();
    return Export(link, lines, title(filter.from, filter.to));
}

} // namespace changelog
