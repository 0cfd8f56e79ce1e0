// Every translatable text of the code has a finished translation in every shipped
// catalogue. The texts are collected from src/ by the same script that keeps the
// catalogues (scripts/update_translations.py), so a text added without its German and
// French translation fails here.
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kScript = QStringLiteral(VANTREL_SOURCE_DIR "/scripts/update_translations.py");

struct TCheckRun {
    bool Ok = false;
    QString Output;
};

TCheckRun RunCheck(const QStringList& extra = {}) {
    TCheckRun run;
    QString errors;
    run.Output = RunTool(QStringLiteral("/usr/bin/python3"),
                         QStringList{kScript, QStringLiteral("--check")} + extra, &run.Ok, &errors);
    run.Output += errors;
    return run;
}

bool WriteText(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

TEST(TranslationCatalogues, EveryTextOfTheCodeIsTranslatedInGermanAndFrench) {
    const TCheckRun run = RunCheck();
    EXPECT_TRUE(run.Ok) << run.Output.toStdString();
    // Both shipped languages were looked at, and the code has texts to look for.
    EXPECT_TRUE(run.Output.contains("vantrel_de.ts: ")) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains("vantrel_fr.ts: ")) << run.Output.toStdString();
    EXPECT_FALSE(run.Output.contains(": 0 texts")) << run.Output.toStdString();
}

// A small tree with one source file and one catalogue: what the check reports for each
// way a translation can be missing or wrong, and that a complete catalogue passes.
TEST(TranslationCatalogues, CheckNamesEachTextACatalogueLacks) {
    struct TCase {
        const char* Name;
        const char* Code;    // a line of the source file
        const char* Message; // the catalogue's entry for it, or empty
        const char* Problem; // what the check reports, or empty when it passes
    };
    const TCase cases[] = {
        {"translated", "Texts::tr(\"Open\");", "<source>Open</source><translation>Öffnen</translation>", ""},
        {"same as source", "Texts::tr(\"OK\");", "<source>OK</source><translation>OK</translation>", ""},
        {"no entry", "Texts::tr(\"A new text\");", "", "missing: 'A new text'"},
        {"marked from the table", "QT_TRANSLATE_NOOP(\"Vantrel\", \"Sepia\")", "", "missing: 'Sepia'"},
        {"split literal", "Texts::tr(\"Two \" \"parts\");", "", "missing: 'Two parts'"},
        {"unfinished", "Texts::tr(\"Close\");",
         "<source>Close</source><translation type=\"unfinished\">Schließen</translation>",
         "not translated: 'Close'"},
        {"empty", "Texts::tr(\"Save\");", "<source>Save</source><translation></translation>",
         "not translated: 'Save'"},
        {"argument lost", "Texts::tr(\"%1 of %2\");",
         "<source>%1 of %2</source><translation>%1 von</translation>", "arguments differ: '%1 of %2'"},
        {"blank lost", "Texts::tr(\"Converting: \");",
         "<source>Converting: </source><translation>Konvertiere:</translation>",
         "trailing blank differs: 'Converting: '"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(
            WriteText(root.path() + "/src/ui/page.cpp", QByteArray("void Build() { ") + c.Code + " }\n"));
        QByteArray catalogue = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                               "<TS version=\"2.1\" language=\"de_DE\"><context><name>Vantrel</name>";
        if (*c.Message)
            catalogue += QByteArray("<message>") + c.Message + "</message>";
        catalogue += "</context></TS>\n";
        ASSERT_TRUE(WriteText(root.path() + "/data/translations/vantrel_de.ts", catalogue));
        const TCheckRun run = RunCheck({QStringLiteral("--root"), root.path()});
        if (*c.Problem) {
            EXPECT_FALSE(run.Ok) << run.Output.toStdString();
            EXPECT_TRUE(run.Output.contains(QString::fromUtf8(c.Problem))) << run.Output.toStdString();
        } else {
            EXPECT_TRUE(run.Ok) << run.Output.toStdString();
            EXPECT_TRUE(run.Output.contains("vantrel_de.ts: 1 texts, 0 problems"))
                << run.Output.toStdString();
        }
    }
}

TEST(TranslationCatalogues, ATreeWithoutCataloguesFails) {
    QTemporaryDir root;
    ASSERT_TRUE(WriteText(root.path() + "/src/ui/page.cpp", "void Build() { Texts::tr(\"Open\"); }\n"));
    const TCheckRun run = RunCheck({QStringLiteral("--root"), root.path()});
    EXPECT_FALSE(run.Ok) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains("no catalogues")) << run.Output.toStdString();
}
