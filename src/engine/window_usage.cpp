/*
 * Builds the window program's help and version texts from one fixed table of start forms.
 * WindowHelpText walks that table twice, first for the synopsis lines and then for each form with
 * its description wrapped by Wrapped.
 */
#include "engine/window_usage.h"

#include <QStringList>

namespace {
// The paragraph in lines of at most `width` characters, each after `indent`.
QString Wrapped(const QString& paragraph, int width, const QString& indent) {
    QString text, line;
    for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
        // Greedy wrapping: a word that would pass width starts a new line, a word longer than
        // width still sits alone and unbroken, and an empty paragraph gives just the indent and a
        // newline.
        if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
            text += indent + line + u'\n';
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
    }
    return text + indent + line + u'\n';
}
} // namespace

const std::vector<TWindowUsageForm>& WindowUsageForms() {
    // A function-local static, built once on the first call and shared by reference; the language
    // makes that first initialisation thread-safe.
    static const std::vector<TWindowUsageForm> forms = {
        {QStringLiteral("[FILE|FOLDER...]"),
         QStringLiteral(
             "Opens the main window, with the given pictures and the pictures of the given folders in "
             "its list. This is what the desktop's \"Open with Vantrel\" starts.")},
        {QStringLiteral("mini INDEX FILE..."),
         QStringLiteral(
             "Mini mode: converts the files with the stored profile at place INDEX of the profile list "
             "(as 'vantrel-cli profiles' numbers them) into the folder \"Vantrel Converted\" beside the "
             "first file, showing only a small progress window. The file manager's \"Convert with\" "
             "actions start this.")},
        {QStringLiteral("--help"), QStringLiteral("Prints this help and ends.")},
        {QStringLiteral("--version"), QStringLiteral("Prints the version and ends.")},
    };
    return forms;
}

QString WindowHelpText() {
    QString text = QStringLiteral("Usage:\n");
    for (const TWindowUsageForm& form : WindowUsageForms())
        text += QStringLiteral("  vantrel %1\n").arg(form.Arguments);
    text += u'\n';
    for (const TWindowUsageForm& form : WindowUsageForms())
        text += QStringLiteral("vantrel %1\n").arg(form.Arguments) +
                Wrapped(form.Description, 76, QStringLiteral("  "));
    return text;
}

QString WindowVersionText() {
    return QStringLiteral("vantrel %1\n").arg(QStringLiteral(VANTREL_VERSION));
}

bool IsWindowHelpArgument(const QString& argument) {
    // -h is accepted as well, though the usage table lists only --help.
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool IsWindowVersionArgument(const QString& argument) {
    return argument == QLatin1String("--version");
}
