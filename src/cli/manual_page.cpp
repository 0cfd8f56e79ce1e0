/*
 * Builds the two roff manual pages, vantrel-cli(1) and vantrel(1), from the tables the program
 * runs on. These are the verbs and their syntaxes, the program and convert options, the window
 * usage forms and the record field specs. Small helpers each emit one roff request (.TH, .SH, .SS,
 * .PP, .TP) and use RoffEscape, RoffLine, RoffBold and RoffItalic for the text. Tag lines are
 * therefore passed in already as roff, while body text is passed plain. CliManualPage and
 * WindowManualPage join the pieces in section order, and both end with the shared FILES section
 * and a SEE ALSO line naming the other page.
 */
#include "cli/manual_page.h"
#include "cli/cli_verbs.h"
#include "cli/record_flags.h"
#include "cli/roff_text.h"

#include "engine/window_usage.h"
#include "settings/option_table.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace {

QString Header(const QString& name, const QString& summary) {
    // Flags and file names read better unhyphenated and ragged right.
    return QStringLiteral(".TH %1 1 %2 \"Vantrel %3\" \"User Commands\"\n.nh\n.ad l\n.SH NAME\n%4 \\- %5\n")
        .arg(RoffEscape(name.toUpper()), QStringLiteral(VANTREL_RELEASE_DATE),
             QStringLiteral(VANTREL_VERSION), RoffEscape(name), RoffEscape(summary));
}

// The synopsis section: the lines, in roff already, one under the other.
QString Synopsis(const QStringList& lines) {
    // .nf and .fi keep each synopsis line as given instead of filling lines together.
    return QStringLiteral(".SH SYNOPSIS\n.nf\n") + lines.join(u'\n') + QStringLiteral("\n.fi\n");
}

QString Section(const QString& title) {
    // Section titles are upper-cased and escaped; subsection titles keep their case.
    return QStringLiteral(".SH ") + RoffEscape(title.toUpper()) + u'\n';
}
QString Subsection(const QString& title) {
    return QStringLiteral(".SS ") + RoffEscape(title) + u'\n';
}
QString Paragraph(const QString& text) {
    // The body goes through RoffLine, so callers pass plain text.
    return QStringLiteral(".PP\n") + RoffLine(text) + u'\n';
}
// A tagged paragraph: the tag line (already in roff) and its text.
QString Tagged(const QString& tag, const QString& text) {
    // The tag is inserted unescaped, so every caller passes a tag already built from RoffBold,
    // RoffItalic or RoffEscape.
    return QStringLiteral(".TP\n") + tag + u'\n' + RoffLine(text) + u'\n';
}

// "-o, --output DIR" in bold and italic.
QString OptionTag(const QCommandLineOption& option) {
    QStringList names;
    // CliOptionSpellings decides which spellings are shown. Each spelling is set in bold and they
    // are joined by ", ".
    for (const QString& spelling : CliOptionSpellings(option))
        names << RoffBold(spelling);
    QString tag = names.join(QStringLiteral(", "));
    // Only an option that takes a value gets its value name appended in italic, for example DIR.
    if (!option.valueName().isEmpty())
        tag += u' ' + RoffItalic(option.valueName());
    return tag;
}

bool NamesEveryChoice(const QString& text, const QStringList& choices) {
    // Each choice must appear as a whole word. The choice is regex-escaped and wrapped in \b, so
    // "png" does not count inside "pngs". An empty choice list counts as fully named, since all_of
    // over nothing is true.
    return std::all_of(choices.begin(), choices.end(), [&](const QString& choice) {
        return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(choice)))
            .match(text)
            .hasMatch();
    });
}

// The text and one more sentence.
QString AddSentence(const QString& text, const QString& sentence) {
    // For example, "Output format" plus "Default: jpg." gives "Output format. Default: jpg.". Text
    // already ending in a period gets only a space.
    return text + (text.endsWith(u'.') ? QStringLiteral(" ") : QStringLiteral(". ")) + sentence;
}

// The option's help, with its values and default where the help does not give them.
QString OptionText(const TCliOption& option) {
    QString text = option.Option.description();
    // The values sentence is added only for a choice option whose help misses at least one choice
    // as a whole word.
    if (option.Value == TCliValue::Choice && !NamesEveryChoice(text, option.Choices))
        text =
            AddSentence(text, QStringLiteral("Values: %1.").arg(option.Choices.join(QStringLiteral(", "))));
    // Any mention of "default" in the help, in any letter case, suppresses the added sentence.
    // Several default values are joined by commas.
    if (!option.Option.defaultValues().isEmpty() &&
        !text.contains(QStringLiteral("default"), Qt::CaseInsensitive))
        text =
            AddSentence(text, QStringLiteral("Default: %1.").arg(option.Option.defaultValues().join(u',')));
    return text;
}

QString Options(const TCliOptions& options) {
    QString out;
    for (const TCliOption& option : options)
        out += Tagged(OptionTag(option.Option), OptionText(option));
    return out;
}

// "vantrel-cli convert [options] FILE|FOLDER|URL..." with the words in bold.
QString FormSynopsis(const TCliSyntax& syntax) {
    QString line = RoffBold(QStringLiteral("vantrel-cli ") + syntax.Words.join(u' '));
    // "[options]" is shown for a form with convert options or with more than one option. It is
    // left out when the form's only option is the help option, or when it has none.
    const bool options =
        syntax.ConvertOptions || syntax.Options.size() > 1 ||
        (syntax.Options.size() == 1 && syntax.Options.first().Option.names() != CliHelpOption().names());
    if (options)
        line += QStringLiteral(" [") + RoffItalic(QStringLiteral("options")) + u']';
    for (const TCliArgument& argument : syntax.Arguments)
        line += u' ' + RoffItalic(argument.Syntax);
    return line;
}

QString VerbSection(const TCliSyntax& syntax) {
    QString out = Subsection(syntax.Words.join(u' '));
    out += FormSynopsis(syntax) + u'\n';
    out += Paragraph(syntax.Description);
    // Each argument gets a tagged paragraph, with its syntax in italic as the tag.
    for (const TCliArgument& argument : syntax.Arguments)
        out += Tagged(RoffItalic(argument.Syntax), argument.Description);
    out += Options(syntax.Options);
    if (syntax.ConvertOptions)
        out += Paragraph(QStringLiteral("It takes every option of CONVERT OPTIONS below."));
    return out;
}

// Where the program keeps what it reads and writes, for both pages.
QString FilesSection() {
    // Both pages use this section, so a change to the paths shows in both.
    return Section(QStringLiteral("Files")) +
           Tagged(RoffItalic(QStringLiteral("~/.local/share/Vantrel/")),
                  QStringLiteral("The user's folder ($XDG_DATA_HOME/Vantrel): profile/ holds one XML file "
                                 "per profile, profile/preset/ the resize presets, config/config.ini the "
                                 "window's settings and log/ the activity log. The setting Profile (key "
                                 "Profile of the Vantrel settings) may name another profile folder.")) +
           Tagged(
               RoffItalic(QStringLiteral("PREFIX/share/vantrel/data/")),
               QStringLiteral("The program data: const.dat, the file types (filter.xml), the shipped resize "
                              "presets, skins, translations and the manual (manual.html). It is found from "
                              "the program's own folder: data/ beside the program in a build tree, else "
                              "../share/vantrel/data/. 'vantrel-cli --version' prints the folder in use."));
}

} // namespace

QString CliManualPage() {
    QString page = Header(QStringLiteral("vantrel-cli"),
                          QStringLiteral("convert images in batches with the Vantrel engine"));

    // The first synopsis line is the generic verb form. One line follows per syntax, then one per
    // program option, spelled as -- plus the last of its names.
    QStringList synopsis = {RoffBold(QStringLiteral("vantrel-cli")) + u' ' +
                            RoffItalic(QStringLiteral("VERB")) + QStringLiteral(" [") +
                            RoffItalic(QStringLiteral("options")) + QStringLiteral("] ...")};
    for (const TCliSyntax& syntax : CliSyntaxes())
        synopsis << FormSynopsis(syntax);
    for (const TCliOption& option : CliProgramOptions())
        synopsis << RoffBold(QStringLiteral("vantrel-cli --") + option.Option.names().last());
    page += Synopsis(synopsis);

    page += Section(QStringLiteral("Description"));
    page += Paragraph(QStringLiteral(
        "vantrel-cli converts pictures with the same engine as the Vantrel window, without a "
        "display: one of thirteen output formats (JPEG, BMP, PNG, PDF, TGA, TIFF, GIF, PSD, PCX, "
        "ICO, WebP, AVIF, JPEG XL) with its encoder options, and the window's edits: resize, crop, rotation, "
        "colour correction, border, image and text watermarks and renaming by wildcards. "
        "Stored profiles are shared with the window and with mini mode."));
    page += Paragraph(QStringLiteral(
        "A batch converts one picture per core at once (-j N to choose); questions, messages, names and "
        "counts stay those of converting one picture after another. On a terminal it shows a progress bar, "
        "prints one line per failed source on standard error and a last line \"converted N of M\"."));
    page += Paragraph(QStringLiteral(
        "Each encoder option of each format and each field of the edits is a flag --<record>-<field> (for "
        "example --png-filter all), listed below with its values and start value. Long options may be given "
        "with one dash or two, and a value after a space or after \"=\"."));

    page += Section(QStringLiteral("Options"));
    // The program options are listed with their values and defaults, in the order
    // CliProgramOptions returns them.
    page += Options(CliProgramOptions());

    page += Section(QStringLiteral("Verbs"));
    for (const TCliSyntax& syntax : CliSyntaxes())
        page += VerbSection(syntax);

    page += Section(QStringLiteral("Convert options"));
    page += Paragraph(
        QStringLiteral("The verbs convert, preview and profile save take these options. A profile "
                       "(--profile) is applied first; the other options given beside it override it."));
    // A fresh set of option groups is created here just to read their titles and options; nothing
    // is applied.
    for (const auto& group : CreateConvertOptionGroups())
        page += Subsection(group->Title()) + Options(group->Options());

    page += Section(QStringLiteral("Exit status"));
    // These three entries describe the exit codes the verbs return: 0, 1 and 2.
    page += Tagged(RoffBold(QStringLiteral("0")), QStringLiteral("Every source converted."));
    page +=
        Tagged(RoffBold(QStringLiteral("1")),
               QStringLiteral("Some sources, pages or frames failed; each has its line on standard error."));
    page +=
        Tagged(RoffBold(QStringLiteral("2")), QStringLiteral("A usage error, with a message saying why."));

    page += FilesSection();

    page += Section(QStringLiteral("Examples"));
    const char* const examples[][2] = {
        {"vantrel-cli convert -f png -o out/ photo1.jpg photo2.jpg holiday/",
         "Two pictures and a folder to PNG."},
        {"vantrel-cli convert -f jpg --jpeg-quality 85 -r -o out/ ~/Pictures",
         "Every picture under ~/Pictures, sub-folders too, to JPEG of quality 85."},
        {"vantrel-cli convert -f pdf --one-document -o out/ scans/", "One PDF with a page per picture."},
        {"vantrel-cli profile save \"Web small\" -f jpg --jpeg-quality 70", "Store options as a profile."},
        {"vantrel-cli convert --profile \"Web small\" -o out/ *.png", "Convert with the profile."},
    };
    // Each example becomes a paragraph with its description, followed by the command indented
    // between .RS and .RE.
    for (const auto& [command, what] : examples)
        page += Paragraph(QString::fromUtf8(what)) + QStringLiteral(".RS\n") +
                RoffLine(QString::fromUtf8(command)) + QStringLiteral("\n.RE\n");

    // .BR sets "vantrel" in bold and "(1)" in roman, joined without a space.
    page += Section(QStringLiteral("See also")) + QStringLiteral(".BR vantrel (1)\n");
    return page;
}

QString WindowManualPage() {
    QString page = Header(QStringLiteral("vantrel"), QStringLiteral("batch image converter"));

    QStringList synopsis;
    for (const TWindowUsageForm& form : WindowUsageForms())
        synopsis << RoffBold(QStringLiteral("vantrel")) + u' ' + RoffEscape(form.Arguments);
    page += Synopsis(synopsis);

    page += Section(QStringLiteral("Description"));
    page += Paragraph(QStringLiteral(
        "Vantrel converts many pictures at once. Collect pictures in its list (files, folders, drops, web "
        "addresses), choose one of thirteen output formats (JPEG, BMP, PNG, PDF, TGA, TIFF, GIF, PSD, PCX, "
        "ICO, "
        "WebP, AVIF, JPEG XL) with its encoder options, set edits (resize, crop, rotation, colour "
        "correction, border, image and "
        "text watermarks, renaming by wildcards), watch them on a live preview, and convert the whole list. "
        "Settings are kept as named profiles."));
    page += Paragraph(QStringLiteral("The manual (Help in the window) describes every page. vantrel-cli(1) "
                                     "converts with the same engine and profiles from a terminal."));

    page += Section(QStringLiteral("Usage"));
    for (const TWindowUsageForm& form : WindowUsageForms())
        page +=
            Tagged(RoffBold(QStringLiteral("vantrel")) + u' ' + RoffEscape(form.Arguments), form.Description);

    page += Section(QStringLiteral("Settings"));
    page += Paragraph(QStringLiteral(
        "Every setting of the window's pages, with its values and start value. A profile keeps all of them; "
        "the flag in bold sets the same field in vantrel-cli convert and profile save."));
    // Every record is listed here, not only the format records. Each field is tagged by the CLI
    // flag that sets it.
    for (const TRecordSpec* record : AllRecordSpecs()) {
        page += Subsection(record->Title);
        for (const TFieldSpec& field : record->Fields)
            page += Tagged(RoffBold(QStringLiteral("--") + CliRecordFlag(*record, field)),
                           QStringLiteral("%1. Values: %2. Start value: %3.")
                               .arg(field.Help.left(1).toUpper() + field.Help.mid(1),
                                    CliFieldValueText(field), CliFieldStartText(field)));
    }

    page += FilesSection();
    // \- is roff's literal hyphen, so the page name prints as vantrel-cli rather than with a
    // typographic dash.
    page += Section(QStringLiteral("See also")) + QStringLiteral(".BR vantrel\\-cli (1)\n");
    return page;
}
