// The verbs of vantrel-cli. Each returns the process's exit status:
// 0 everything done, 1 some sources failed, 2 a usage error.
#pragma once

#include <QStringList>

struct TCliSyntax;

constexpr int kExitOk = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsage = 2;

int RunConvertCommand(const QStringList& arguments);
int RunInfoCommand(const QStringList& arguments);
int RunProfilesCommand(const QStringList& arguments);
int RunProfileCommand(const QStringList& arguments);
int RunDesktopActionsCommand(const QStringList& arguments);
int RunOptionsCommand(const QStringList& arguments);
int RunPreviewCommand(const QStringList& arguments);

// What each verb takes, for its parser, the manual page and the shell completions.
TCliSyntax ConvertSyntax();
TCliSyntax PreviewSyntax();
TCliSyntax InfoSyntax();
TCliSyntax ProfilesSyntax();
TCliSyntax ProfileSaveSyntax();
TCliSyntax ProfileDeleteSyntax();
TCliSyntax DesktopActionsSyntax();
TCliSyntax OptionsSyntax();
