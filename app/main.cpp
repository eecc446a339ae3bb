/*
 * Runs the application object and returns its exit status.
 */
#include "SimulatorApp.h"

int main(int argc, char** argv) {
    // app keeps a reference to argc, which must outlive it.
    CSimulatorApp app(argc, argv);
    return app.Run();
}
