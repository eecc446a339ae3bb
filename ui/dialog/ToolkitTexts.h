// Qt's own texts (the edit fields' context menu, the date pickers' step entries, the message
// boxes' Yes and No) in Japanese, like every text of the program's own.
#pragma once

class QTranslator;

// Loads Qt's Japanese translation into the running application, which owns it. Returns null
// when the translation is not installed: those texts then stay in English.
QTranslator* InstallToolkitTexts();
