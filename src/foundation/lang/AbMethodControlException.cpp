#include "foundation/lang/AbMethodControlException.h"

namespace kelp::foundation {

AbMethodControlException::AbMethodControlException(const QString &message,
                                                   const std::source_location &location)
    : i_sMessage(message), i_oPoint(pointOf(location.function_name(), static_cast<int>(location.line()))), i_aWhat(message.toStdString())
{
}

// g++ names a function "bool kelp::jobstore::LayoutDir::isExistPrintParam() const"; the point
// wants the qualified class "kelp::jobstore::LayoutDir" and the method "isExistPrintParam".
AbMethodControlException::Point AbMethodControlException::pointOf(const char *function, int line)
{
    Point point;
    point.iLine = line;
    const QString signature = QString::fromUtf8(function);

    // Cut the parameter list: the first '(' that is not part of "operator()".
    int paren = signature.indexOf(QLatin1String("operator()"));
    paren = signature.indexOf(QLatin1Char('('), paren >= 0 ? paren + 10 : 0);
    QString head = paren >= 0 ? signature.left(paren) : signature;

    // Drop the return type: the qualified name starts after the last blank outside templates.
    int depth = 0;
    int start = 0;
    for (int i = 0; i < head.size(); ++i) {
        const QChar c = head.at(i);
        if (c == QLatin1Char('<'))
            ++depth;
        else if (c == QLatin1Char('>'))
            --depth;
        else if (c == QLatin1Char(' ') && depth == 0 && !head.mid(i + 1).startsWith(QLatin1String("operator")))
            start = i + 1;
    }
    const QString qualified = head.mid(start);
    const int sep = qualified.lastIndexOf(QLatin1String("::"));
    if (sep < 0) {
        point.sMethod = qualified;
    } else {
        point.sClass = qualified.left(sep);
        point.sMethod = qualified.mid(sep + 2);
    }
    return point;
}

} // namespace kelp::foundation
