#pragma once

// Command lines made of "--name", "--name VALUE" and "--name=VALUE" options, read through a table of
// options. An option row has `name` ("--member"), `valueName` ("FILE", or nullptr for an option
// without a value), `help`, and `apply(options, value)`, which stores the value and returns why it
// is wrong, or an empty text.

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

// Applies the arguments in order; returns the first error, or an empty text.
template <class Option, class Options>
QString ApplyCommandOptions(std::span<const Option> table, const QStringList& arguments, Options& options) {
    for (int i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> value;
        if (const int eq = name.indexOf(u'='); name.startsWith(QLatin1String("--")) && eq > 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        const Option* option = nullptr;
        for (const Option& row : table)
            if (name == QLatin1String(row.name))
                option = &row;
        if (!option)
            return QStringLiteral("unknown argument \"%1\"").arg(arguments[i]);
        if (option->valueName && !value && i + 1 >= arguments.size())
            return QStringLiteral("%1 needs %2").arg(name, QLatin1String(option->valueName));
        if (!option->valueName && value)
            return QStringLiteral("%1 takes no value").arg(name);
        if (option->valueName && !value)
            value = arguments[++i];
        if (QString error = option->apply(options, value.value_or(QString())); !error.isEmpty())
            return error;
    }
    return {};
}

// One line per option: "  --name VALUE          help".
template <class Option> QString CommandOptionsHelp(std::span<const Option> table) {
    QString text;
    for (const Option& option : table) {
        QString left = QLatin1String(option.name);
        if (option.valueName)
            left += u' ' + QLatin1String(option.valueName);
        text += QStringLiteral("  %1  %2\n").arg(left, -20).arg(QLatin1String(option.help));
    }
    return text;
}
