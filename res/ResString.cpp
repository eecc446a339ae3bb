/*
 * Turns the UTF-8 lookup without Qt into a QString; a number without a text gives an empty one.
 */
#include "Resources.h"

QString LoadResString(int id) {
    const char* text = ResText(id);
    return text != nullptr ? QString::fromUtf8(text) : QString();
}
