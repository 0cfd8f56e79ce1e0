// Skins: a ".skn" file is a compressed Qt style sheet, a ".ini" file names a style
// sheet (key StyleSheet in section [Skin]) beside it. Any other file loads nothing.
#pragma once

#include <QString>

class QWidget;

// The style sheet of a skin file; empty when the file is missing or not a skin.
QString LoadSkinStyleSheet(const QString& skinFile);

// Gives the whole application the skin, once at start: every window and dialog then
// takes it. Nothing happens when the file does not exist.
void ApplyApplicationSkin(const QString& skinFile);

// Applies the skin to one window that may live without the application's skin (a
// dialog shown on its own); nothing happens when the application already carries
// this skin or the file does not exist.
void ApplySkin(QWidget* window, const QString& skinFile);
