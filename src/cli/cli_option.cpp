/*
 * Builds the options: a plain option is a switch or free text by whether it has a value name, the
 * others are Choice or the given kind, and spellings take one dash for one-letter names.
 */
#include "cli/cli_option.h"

TCliOption::TCliOption(QCommandLineOption option)
    : Option(std::move(option)), Value(Option.valueName().isEmpty() ? TCliValue::None : TCliValue::Text) {}

TCliOption::TCliOption(QCommandLineOption option, QStringList choices)
    : Option(std::move(option)), Value(TCliValue::Choice), Choices(std::move(choices)) {}

QStringList CliOptionSpellings(const QCommandLineOption& option) {
    QStringList spellings;
    for (const QString& name : option.names())
        spellings << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    return spellings;
}

TCliOption::TCliOption(QCommandLineOption option, TCliValue value)
    : Option(std::move(option)), Value(value) {}
