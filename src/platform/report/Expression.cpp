// Report expressions: parsed once into a small tree, bound to the datasets, evaluated per row.
#include "Expression.h"

#include "platform/Format.h"
#include "platform/data/Dataset.h"

#include <cmath>

namespace report {

// ---- values -----------------------------------------------------------------------------------

Value Value::fromVariant(const QVariant& v)
{
    // A database null becomes Empty, so in arithmetic it counts as 0 rather than making the result
    // Undefined.
    if (v.isNull() || !v.isValid()) return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    // A Bool becomes the Number 1 or 0, so it can take part in sums and comparisons.
    case QMetaType::Bool:
        return ofNumber(v.toDouble());
    case QMetaType::QDate:
        // Dates become text in the program's date format, so they compare as text.
        return ofText(dateToStr(v.toDate()));
    case QMetaType::QDateTime:
        return ofText(dateTimeToStr(v.toDateTime()));
    default:
        // Everything else is text, including numbers that arrive as strings; toNumber can still
        // read those later.
        return ofText(v.toString());
    }
}

bool Value::toNumber(double& out) const
{
    switch (kind) {
    case Empty:
        out = 0;
        return true;
    case Number:
        out = number;
        return true;
    case Text:
        // A text counts as a number only when tryStrToFloat reads it; Undefined never does.
        return tryStrToFloat(text, out);
    case Undefined:
        break;
    }
    return false;
}

QString Value::toText() const
{
    switch (kind) {
    case Number:
        return floatToStr(number);
    case Text:
        return text;
    default:
        return QString();
    }
}

bool Value::operator==(const Value& o) const
{
    // The kinds must match, so Number 2 and Text "2" are not equal.
    if (kind != o.kind) return false;
    return kind == Number ? number == o.number : text == o.text;
}

QString formatValue(const Value& v, const QString& mask)
{
    if (mask.isEmpty()) return v.toText();
    double n = 0;
    // Example: the Text "6.25" with the mask "#0.00" is formatted as the number 6.25; text that
    // cannot be read as a number prints as it is.
    if (v.kind == Value::Number || (v.kind == Value::Text && v.toNumber(n))) {
        return formatFloat(mask, v.kind == Value::Number ? v.number : n);
    }
    return v.toText();
}

// ---- parsing ----------------------------------------------------------------------------------

// Recursive descent over the text; appends nodes to the expression and returns their indexes.
class Parser {
public:
    // s_ is a reference, so the text must outlive the parser; the constructor passes the member
    // text_.
    Parser(Expression& e, const QString& text) : e_(e), s_(text) {}

    int parse()
    {
        // comparison is the lowest level, then additive, term, unary and primary. Text left after
        // the root, such as the second "<" in "a<b<c", is an error.
        const int root = comparison();
        skipSpace();
        if (pos_ < s_.size()) fail(QStringLiteral("лишний текст"));
        return root;
    }

private:
    using Op = Expression::Op;

    int comparison()
    {
        int left = additive();
        skipSpace();
        static const struct { const char* text; Op op; } ops[] = {
            {"<>", Op::Ne}, {">=", Op::Ge}, {"<=", Op::Le}, {"=", Op::Eq}, {">", Op::Gt}, {"<", Op::Lt}};
        for (const auto& o : ops) {
            if (accept(QLatin1String(o.text))) return binary(o.op, left, additive());
        }
        return left;
    }

    int additive()
    {
        int left = term();
        for (;;) {
            // The loop builds left to right, so "8-3-2" is (8-3)-2 = 3.
            if (accept(QLatin1String("+"))) left = binary(Op::Add, left, term());
            else if (accept(QLatin1String("-"))) left = binary(Op::Sub, left, term());
            else return left;
        }
    }

    int term()
    {
        int left = unary();
        for (;;) {
            if (accept(QLatin1String("*"))) left = binary(Op::Mul, left, unary());
            else if (accept(QLatin1String("/"))) left = binary(Op::Div, left, unary());
            else return left;
        }
    }

    int unary()
    {
        // Unary minus binds tighter than * and /, so "-a*b" is (-a)*b. A unary plus adds no node.
        if (accept(QLatin1String("-"))) return node(Op::Neg, unary());
        if (accept(QLatin1String("+"))) return unary();
        return primary();
    }

    int primary()
    {
        skipSpace();
        if (pos_ >= s_.size()) fail(QStringLiteral("не хватает операнда"));
        const QChar c = s_[pos_];
        if (accept(QLatin1String("("))) {
            const int inner = comparison();
            expect(QLatin1Char(')'));
            return inner;
        }
        // A number starts with a digit, or with a dot followed by a digit; a leading sign is
        // handled by unary.
        if (c.isDigit() || (c == QLatin1Char('.') && pos_ + 1 < s_.size() && s_[pos_ + 1].isDigit())) return number();
        if (c == QLatin1Char('\'')) return string();
        if (c.isLetter() || c == QLatin1Char('_')) return nameOrCall();
        fail(QStringLiteral("неожиданный символ '%1'").arg(c));
    }

    int number()
    {
        const int start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.'))) ++pos_;
        bool ok = false;
        const double v = s_.mid(start, pos_ - start).toDouble(&ok);
        if (!ok) fail(QStringLiteral("неверное число"));
        return literal(Value::ofNumber(v));
    }

    int string()
    {
        QString text;
        ++pos_;
        for (;;) {
            if (pos_ >= s_.size()) fail(QStringLiteral("незакрытая строка"));
            const QChar c = s_[pos_++];
            if (c == QLatin1Char('\'')) {
                // A doubled quote inside a string gives one quote: 'it''s' reads as it's.
                if (pos_ < s_.size() && s_[pos_] == QLatin1Char('\'')) {
                    text += c;
                    ++pos_;
                    continue;
                }
                break;
            }
            text += c;
        }
        return literal(Value::ofText(text));
    }

    QString identifier()
    {
        const int start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('_'))) ++pos_;
        return s_.mid(start, pos_ - start);
    }

    int nameOrCall()
    {
        const QString name = identifier();
        skipSpace();
        // A name followed by "(", spaces allowed between them, is a function call; the
        // upper-casing makes function names case-insensitive.
        if (accept(QLatin1String("("))) return call(name.toUpper());
        Expression::Node n;
        n.op = Op::Field;
        n.field = name;
        // "query.field" splits into a dataset prefix and a field name; a dot with no name after it
        // is an error.
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('.')) {
            ++pos_;
            n.prefix = name;
            n.field = identifier();
            if (n.field.isEmpty()) fail(QStringLiteral("нет имени поля после '%1.'").arg(name));
        }
        return add(std::move(n));
    }

    int call(const QString& name)
    {
        if (name == QLatin1String("IF")) {
            const int c = comparison();
            expect(QLatin1Char(','));
            const int a = comparison();
            expect(QLatin1Char(','));
            const int b = comparison();
            expect(QLatin1Char(')'));
            Expression::Node n;
            n.op = Op::If;
            // a holds the condition, b the value when it is true and c the value when it is false.
            n.a = c;
            n.b = a;
            n.c = b;
            return add(std::move(n));
        }
        if (name == QLatin1String("STR")) {
            const int a = comparison();
            expect(QLatin1Char(')'));
            return node(Op::Str, a);
        }
        if (name == QLatin1String("SUM")) {
            // A SUM inside another SUM is refused. A SUM's totals_ index is given when its call
            // closes.
            if (sumDepth_ > 0) fail(QStringLiteral("SUM внутри SUM"));
            ++sumDepth_;
            const int a = comparison();
            expect(QLatin1Char(')'));
            --sumDepth_;
            const int n = node(Op::Sum, a);
            e_.nodes_[n].sum = e_.sumCount_++;
            return n;
        }
        // fail never returns, so a call to any other name always throws.
        fail(QStringLiteral("неизвестная функция %1").arg(name));
    }

    int literal(const Value& v)
    {
        Expression::Node n;
        n.literal = v;
        return add(std::move(n));
    }
    int node(Op op, int a)
    {
        Expression::Node n;
        n.op = op;
        n.a = a;
        return add(std::move(n));
    }
    int binary(Op op, int a, int b)
    {
        Expression::Node n;
        n.op = op;
        n.a = a;
        n.b = b;
        return add(std::move(n));
    }
    int add(Expression::Node&& n)
    {
        // Operands are added before the node that uses them, so a node's children always have
        // lower indexes than the node itself.
        e_.nodes_.push_back(std::move(n));
        return int(e_.nodes_.size()) - 1;
    }

    void skipSpace()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    bool accept(QLatin1String token)
    {
        skipSpace();
        if (!QStringView(s_).mid(pos_).startsWith(token)) return false;
        pos_ += int(token.size());
        return true;
    }
    void expect(QChar c)
    {
        skipSpace();
        if (pos_ >= s_.size() || s_[pos_] != c) fail(QStringLiteral("ожидается '%1'").arg(c));
        ++pos_;
    }
    [[noreturn]] void fail(const QString& what) const
    {
        // The position shown is 1-based: pos_ + 1.
        throw ReportError(QStringLiteral("Ошибка в выражении \"%1\" (позиция %2): %3").arg(s_).arg(pos_ + 1).arg(what));
    }

    Expression& e_;
    const QString& s_;
    int pos_ = 0;
    int sumDepth_ = 0;
};

Expression::Expression(const QString& text) : text_(text)
{
    // Blank or whitespace-only text leaves no nodes and root_ at -1, so evaluate gives Empty and
    // no SUM exists.
    if (text.trimmed().isEmpty()) return;
    root_ = Parser(*this, text_).parse();
    // There is one total per SUM, sized after the parse has counted them.
    totals_.assign(sumCount_, Total{});
}

// ---- binding ----------------------------------------------------------------------------------

void Expression::bind(const std::vector<DatasetRef>& datasets)
{
    for (Node& n : nodes_) {
        // Only Field nodes are resolved; all other nodes need no dataset.
        if (n.op != Op::Field) continue;
        const DatasetRef* ref = nullptr;
        if (n.prefix.isEmpty()) {
            ref = datasets.empty() ? nullptr : &datasets.front();
        } else {
            for (const DatasetRef& d : datasets) {
                // The prefix is matched against the dataset names without regard to case, and the
                // first match is used.
                if (d.name.compare(n.prefix, Qt::CaseInsensitive) == 0) {
                    ref = &d;
                    break;
                }
            }
            if (!ref) throw ReportError(QStringLiteral("Набор данных '%1' не найден (выражение \"%2\")").arg(n.prefix, text_));
        }
        if (!ref || !ref->dataset) throw ReportError(QStringLiteral("Отчёт не связан с набором данных (выражение \"%1\")").arg(text_));
        n.dataset = ref->dataset;
        // front() is reached only when the list is not empty, since an empty list throws above. A
        // prefix that names the report's own dataset also reads the printed row.
        n.ownRow = ref == &datasets.front();
        if (!n.dataset->active()) throw ReportError(QStringLiteral("Набор данных '%1' не открыт (выражение \"%2\")").arg(ref->name, text_));
        // The field index is looked up once here; evaluation then reads by index.
        n.fieldIndex = n.dataset->fieldIndex(n.field);
        if (n.fieldIndex < 0) throw ReportError(QStringLiteral("Поле '%1' не найдено (выражение \"%2\")").arg(n.field, text_));
    }
}

// ---- evaluation -------------------------------------------------------------------------------

namespace {

bool truthy(const Value& v)
{
    // Empty and Undefined are false. The text "0" is true, because only the empty text is false.
    return v.kind == Value::Number ? v.number != 0 : v.kind == Value::Text && !v.text.isEmpty();
}

// -1, 0, 1; numbers compare as numbers when either side is a number and both read as one.
int compare(const Value& x, const Value& y)
{
    double a = 0, b = 0;
    // A Number against a text that reads as a number compares as numbers: 10 > "9". Two texts
    // compare as text: "10" < "9".
    if ((x.isNumber() || y.isNumber()) && x.toNumber(a) && y.toNumber(b)) return a < b ? -1 : a > b ? 1 : 0;
    const int c = x.toText().compare(y.toText());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

Value arithmetic(char op, const Value& x, const Value& y)
{
    double a = 0, b = 0;
    // A side that is not a number, or a division by 0, gives Undefined. Empty counts as 0 here.
    if (!x.toNumber(a) || !y.toNumber(b)) return Value::undefined();
    switch (op) {
    case '-': return Value::ofNumber(a - b);
    case '*': return Value::ofNumber(a * b);
    default:
        if (b == 0) return Value::undefined();
        return Value::ofNumber(a / b);
    }
}

} // namespace

Value Expression::evaluate(int recNo) const
{
    return root_ < 0 ? Value() : eval(root_, recNo);
}

bool Expression::isTrueAt(int recNo) const { return truthy(evaluate(recNo)); }

Value Expression::eval(int i, int recNo) const
{
    const Node& n = nodes_[size_t(i)];
    switch (n.op) {
    case Op::Literal:
        return n.literal;
    case Op::Field:
        if (!n.dataset) return Value::undefined();
        // Fields of the report's own dataset read the row being printed; any other dataset is read
        // at its own current row.
        return Value::fromVariant(n.dataset->valueAt(n.ownRow ? recNo : n.dataset->recNo(), n.fieldIndex));
    case Op::Sum:
        // A Sum node gives its running total and does not evaluate its argument here; accumulate
        // is what feeds it.
        return Value::ofNumber(totals_[size_t(n.sum)].value());
    case Op::If: {
        const Value c = eval(n.a, recNo);
        // An Undefined condition makes the whole IF Undefined; otherwise only the chosen branch is
        // evaluated.
        if (c.kind == Value::Undefined) return c;
        return eval(truthy(c) ? n.b : n.c, recNo);
    }
    default:
        break;
    }
    const Value x = eval(n.a, recNo);
    if (x.kind == Value::Undefined) return x;
    // Negation is 0 - x, so a text that does not read as a number gives Undefined.
    if (n.op == Op::Neg) return arithmetic('-', Value::ofNumber(0), x);
    if (n.op == Op::Str) return Value::ofText(x.toText());
    const Value y = eval(n.b, recNo);
    if (y.kind == Value::Undefined) return y;
    switch (n.op) {
    case Op::Add:
        // If either side is text, + joins the two texts: 'a'+1 gives "a1", and the text "2" plus 3
        // gives "23".
        if (x.kind == Value::Text || y.kind == Value::Text) return Value::ofText(x.toText() + y.toText());
        return Value::ofNumber(x.number + y.number); // Empty holds 0
    case Op::Sub: return arithmetic('-', x, y);
    case Op::Mul: return arithmetic('*', x, y);
    case Op::Div: return arithmetic('/', x, y);
    // Comparisons give the Number 1 or 0, which IF and isTrueAt read through truthy.
    case Op::Eq: return Value::ofNumber(compare(x, y) == 0);
    case Op::Ne: return Value::ofNumber(compare(x, y) != 0);
    case Op::Gt: return Value::ofNumber(compare(x, y) > 0);
    case Op::Lt: return Value::ofNumber(compare(x, y) < 0);
    case Op::Ge: return Value::ofNumber(compare(x, y) >= 0);
    case Op::Le: return Value::ofNumber(compare(x, y) <= 0);
    default: return Value::undefined();
    }
}

void Expression::accumulate(int recNo)
{
    // The walk is skipped when the expression has no SUM.
    if (sumCount_ > 0) accumulateUnder(root_, recNo);
}

void Expression::accumulateUnder(int i, int recNo)
{
    if (i < 0) return;
    const Node& n = nodes_[size_t(i)];
    if (n.op == Op::Sum) {
        double v = 0;
        // The argument is evaluated at the row. Values that are not numbers, Undefined, infinite
        // or NaN are left out of the total.
        if (eval(n.a, recNo).toNumber(v) && std::isfinite(v)) totals_[size_t(n.sum)].add(v);
        return;
    }
    // Operands that are not set are -1 and end the walk at once.
    accumulateUnder(n.a, recNo);
    accumulateUnder(n.b, recNo);
    accumulateUnder(n.c, recNo);
}

void Expression::Total::add(double v)
{
    const double t = sum + v;
    // The low-order part that sum + v loses is collected in carry. Example: with a sum of 1e16,
    // adding 1 twice leaves sum at 1e16 but carry at 2, so value() gives 1e16 + 2.
    carry += std::fabs(sum) >= std::fabs(v) ? (sum - t) + v : (v - t) + sum;
    sum = t;
}

// Every total goes back to zero; the number of totals stays the same.
void Expression::resetTotals() { std::fill(totals_.begin(), totals_.end(), Total{}); }

} // namespace report
