// Completion scripts for bash, zsh and fish, written from the verbs' option lists: the
// verbs, the actions of "profile", every flag of every form, the values of flags that
// take one of a list, and file names where a form takes files.
#pragma once

#include <QString>

QString BashCompletion();
QString ZshCompletion();
QString FishCompletion();
