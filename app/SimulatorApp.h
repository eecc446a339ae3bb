// The application: one instance per user, the settings file beside the executable, the main
// window run modally until it closes.
#pragma once

#include <memory>

class QApplication;
class SingleInstanceLock;
class CSimulatorDlg;

class CSimulatorApp {
  public:
    CSimulatorApp(int& argc, char** argv);
    ~CSimulatorApp();

    // InitInstance, then ExitInstance; the result is the process exit status.
    int Run();

    // Always false: there is no message loop of the application's own.
    bool InitInstance();
    int ExitInstance();

  private:
    void PrepareToolkit();
    void CatchTerminationSignals();
    void CloseMainWindowOnTermination(CSimulatorDlg& dialog);

    int& m_argc;
    char** m_argv;
    std::unique_ptr<SingleInstanceLock> m_hMutex;  // null for a second instance
    std::unique_ptr<QApplication> m_Application;
};
