// The manual pages of vantrel-cli and vantrel (man section 1) in the man macros, written
// from the verbs' option lists and the settings tables, so they list every flag with
// its values and start value.
#pragma once

#include <QString>

QString CliManualPage();
QString WindowManualPage();
