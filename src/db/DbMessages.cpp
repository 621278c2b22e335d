// The refusals of the database that users can cause, in the system's own words.
#include "DbMessages.h"

#include "platform/data/DbError.h"

#include <QRegularExpression>

namespace dbmessages {

namespace {

using Names = QList<QPair<QString, QString>>;

QString lookup(const Names& names, const QString& table, const QString& otherwise)
{
    for (const auto& [name, text] : names) {
        if (table == name) return text;
    }
    return otherwise;
}

// A table that refuses a delete, as the object the user tried to delete.
QString deletedThing(const QString& table)
{
    static const Names names{
        {QStringLiteral("gds_and_srv"), QStringLiteral("изделие")},
        {QStringLiteral("izdel"), QStringLiteral("изделие")},
        {QStringLiteral("person"), QStringLiteral("работника")},
        {QStringLiteral("vid_oper"), QStringLiteral("вид операции")},
        {QStringLiteral("oper"), QStringLiteral("операцию")},
        {QStringLiteral("item"), QStringLiteral("номенклатурную группу")},
    };
    return lookup(names, table, QStringLiteral("запись"));
}

// A table whose rows still use what was to be deleted.
QString users(const QString& table)
{
    static const Names names{
        {QStringLiteral("oper"), QStringLiteral("операции (расценки)")},
        {QStringLiteral("smena"), QStringLiteral("записи табеля (смены)")},
        {QStringLiteral("fatigue"), QStringLiteral("записи хоз. работ и среднесдельной")},
        {QStringLiteral("norm"), QStringLiteral("нормы операций")},
        {QStringLiteral("h_tabel"), QStringLiteral("строки табеля часов")},
        {QStringLiteral("gds_and_srv"), QStringLiteral("изделия")},
        {QStringLiteral("person"), QStringLiteral("работники")},
    };
    return lookup(names, table, QStringLiteral("другие данные (таблица %1)").arg(table));
}

QString withDetail(const QString& text, const DbError& e)
{
    // The network's texts come in several indented lines; they read as one.
    const QString detail = e.connectionLost() ? e.message().simplified() : e.message();
    return text + QStringLiteral("\n\nСообщение сервера: ") + detail;
}

// "schema.table" or "table" as the server names it, without the schema.
QString bareName(const QString& name) { return name.section(QLatin1Char('.'), -1); }

// The refusals the database words itself in Russian (users VA010, the history VA011, a closed month
// VA001, a day's hours the hours grid cannot hold VA020): its message and its hint, without the
// server's labels and the place in its code.
bool ownRefusal(const QString& state)
{
    return state == QLatin1String("VA001") || state == QLatin1String("VA010") || state == QLatin1String("VA011")
           || state == QLatin1String("VA020");
}

QString refusalText(const QString& message)
{
    // "ERROR:  text", "HINT:  hint", "CONTEXT:  ..." (labels in the server's language).
    static const QRegularExpression label(QStringLiteral(R"re(^[^\s:]+:\s+)re"));
    const QStringList lines = message.split(QLatin1Char('\n'));
    QString text = QString(lines.value(0)).remove(label);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("HINT:")) || line.startsWith(QStringLiteral("ПОДСКАЗКА:")))
            text += QLatin1Char('\n') + QString(line).remove(label);
    }
    return text;
}

} // namespace

QString textTooLong(int limit)
{
    return limit > 0 ? QStringLiteral("Текст слишком длинный: в это поле помещается не более %1 символов.").arg(limit)
                     : QStringLiteral("Текст слишком длинный для этого поля.");
}

QString describe(const DbError& e)
{
    const QString state = e.sqlState();
    // The program tells which it knows: the action's changes written (only reading the window again
    // failed), its outcome unknown (the connection broke while it committed, and the server could not
    // be asked), or the action not done (the server kept nothing of it).
    if (e.outcomeUnknown())
        return withDetail(QStringLiteral("Нет связи с сервером базы данных. Не удалось узнать, выполнено ли действие: "
                                         "когда связь восстановится, проверьте результат, прежде чем повторять его."),
                          e);
    if (e.lostAfterWrite())
        return withDetail(QStringLiteral("Нет связи с сервером базы данных. Изменения записаны, но окно не обновлено: "
                                         "обновите его, когда связь восстановится."),
                          e);
    if (e.connectionLost())
        return withDetail(QStringLiteral("Нет связи с сервером базы данных. Действие не выполнено: повторите его, "
                                         "когда связь восстановится."),
                          e);
    if (ownRefusal(state)) return refusalText(e.message());
    if (state == QLatin1String("23503")) {
        static const QRegularExpression inUse(QStringLiteral(R"re(update or delete on table "([^"]+)".* on table "([^"]+)")re"));
        const QRegularExpressionMatch m = inUse.match(e.message());
        if (m.hasMatch())
            return withDetail(QStringLiteral("Удаление невозможно: %1 используют %2.")
                                  .arg(deletedThing(bareName(m.captured(1))), users(bareName(m.captured(2)))),
                              e);
        return withDetail(QStringLiteral("Запись ссылается на данные, которых в базе уже нет (их удалили на другом рабочем месте)."), e);
    }
    if (state == QLatin1String("22001")) {
        static const QRegularExpression limit(QStringLiteral(R"re(\((\d+)\))re"));
        const QRegularExpressionMatch m = limit.match(e.message());
        return withDetail(textTooLong(m.hasMatch() ? m.captured(1).toInt() : 0), e);
    }
    if (state == QLatin1String("42501"))
        return withDetail(QStringLiteral("Недостаточно прав: роль пользователя не позволяет это действие. Ничего не записано."), e);
    if (state == QLatin1String("23505")) return withDetail(QStringLiteral("Такая запись уже есть в базе."), e);
    if (state == QLatin1String("22003")) return withDetail(QStringLiteral("Число слишком велико для этого поля."), e);
    if (state == QLatin1String("23502")) return withDetail(QStringLiteral("Не заполнено обязательное поле."), e);
    return e.message();
}

} // namespace dbmessages
