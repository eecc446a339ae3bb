// The end of a session (logout, SIGTERM, SIGINT): whatever menu or box is open is closed
// unanswered, then the main window stores what it can, saves and closes without asking.
#pragma once

class CSimulatorDlg;

void EndSession(CSimulatorDlg& mainWindow);
