// Report expressions: parsed once into a small tree, bound to the datasets, evaluated per row.
#pragma once

#include <QString>
#include <QVariant>
#include <stdexcept>
#include <vector>

class Dataset;

namespace report {

// A fault in a report definition (an expression that does not parse, a field that is absent).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The value of an expression. Empty is a database null: it counts as 0 in arithmetic and prints
// as nothing. Undefined is a result without a value (a division by zero): it spreads through
// arithmetic and comparisons, prints as nothing, and a sum() leaves it out.
struct Value {
    enum Kind { Empty, Number, Text, Undefined };
    Kind kind = Empty;
    double number = 0;
    QString text;

    static Value ofNumber(double v) { return {Number, v, {}}; }
    static Value ofText(const QString& s) { return {Text, 0, s}; }
    static Value undefined() { return {Undefined, 0, {}}; }
    static Value fromVariant(const QVariant& v);

    bool isNumber() const { return kind == Number; }
    // The value as a number: Empty is 0; a text that reads as a number is that number.
    bool toNumber(double& out) const;
    // The value as printed without a mask: numbers in their shortest form.
    QString toText() const;
    bool operator==(const Value& o) const;
};

// The printed text of a value, through a display mask such as "#0.00" when one is given.
QString formatValue(const Value& v, const QString& mask);

// Where an expression reads the current row: the report's own dataset at the row being printed,
// and any other named dataset at its current row.
struct DatasetRef {
    QString name;            // the prefix in "query.field"; matched without regard to case
    const Dataset* dataset = nullptr;
};

// A compiled expression: field names (optionally "query.field"), numbers, 'strings' (quote
// doubled inside), + - * /, = <> > < >= <=, IF(c, a, b), STR(x), SUM(x). Each SUM keeps its own
// running total, added to by accumulate() and cleared by resetTotals().
class Expression {
public:
    Expression() = default;
    // Parses the text; throws ReportError with the position when it does not parse.
    explicit Expression(const QString& text);

    const QString& text() const { return text_; }
    bool isEmpty() const { return nodes_.empty(); }
    bool hasTotals() const { return sumCount_ > 0; }

    // Resolves the field names. The first dataset is the report's own (an unprefixed name and
    // its own prefix read it at the row being printed). Throws ReportError for unknown names.
    void bind(const std::vector<DatasetRef>& datasets);
    // Value at a row (1-based) of the report's own dataset; 0 reads no row (every field Empty).
    Value evaluate(int recNo) const;
    // Whether the value at the row is true: a number other than 0, a text that is not empty.
    bool isTrueAt(int recNo) const;
    // Adds the row to every SUM of this expression.
    void accumulate(int recNo);
    void resetTotals();

private:
    enum class Op { Literal, Field, Neg, Add, Sub, Mul, Div, Eq, Ne, Gt, Lt, Ge, Le, If, Str, Sum };
    struct Node {
        Op op = Op::Literal;
        Value literal;          // Literal
        QString prefix, field;  // Field, as written
        const Dataset* dataset = nullptr;
        bool ownRow = true;     // reads the printed row (else the dataset's current row)
        int fieldIndex = -1;
        int a = -1, b = -1, c = -1; // operands
        int sum = -1;           // Sum: index into totals_
    };
    friend class Parser;

    Value eval(int node, int recNo) const;
    void accumulateUnder(int node, int recNo);

    // A running total added with compensation (Neumaier), so that a sum of many amounts of two
    // decimals stays that sum to the last digit a mask prints, however many rows it adds.
    struct Total {
        double sum = 0, carry = 0;
        void add(double v);
        double value() const { return sum + carry; }
    };

    QString text_;
    std::vector<Node> nodes_;
    int root_ = -1;
    int sumCount_ = 0;
    std::vector<Total> totals_;
};

} // namespace report
