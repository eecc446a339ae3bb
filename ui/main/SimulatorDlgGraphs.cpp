// The main window's graph commands and the closing of its graph windows.
#include "SimulatorDlg.h"

void CSimulatorDlg::OnGraph1() {}

void CSimulatorDlg::OnGraph2() {}

void CSimulatorDlg::CloseGraphWindows() {}
