// The MIME types of the files the readers take, from the extensions of every codec that
// reads: what a desktop entry names so the file manager offers Vantrel for them.
#pragma once

#include <QStringList>

// Sorted, without duplicates; only types the shared MIME database knows. Where an
// extension also names another program's type, only its image types count.
QStringList ReadableMimeTypes();
