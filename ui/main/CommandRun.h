// The user's command under way: a handler of the window, or a showing of the selection. What
// it causes on the way (its own focus changes, showing the selection more than once) is part
// of it, not a new command of the user's; and the box for a warrant no volatility fits comes
// once in it.
#pragma once

class CommandRun {
  public:
    class Scope {
      public:
        explicit Scope(CommandRun& run) : m_Run(run) {
            if (m_Run.m_Depth++ == 0) {
                m_Run.m_Reported = false;
            }
        }
        ~Scope() { --m_Run.m_Depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        CommandRun& m_Run;
    };

    bool Active() const { return m_Depth > 0; }

    // Whether a report is to be shown now: the first in a command, and every one outside.
    bool FirstReport() {
        if (m_Reported) {
            return false;
        }
        m_Reported = Active();
        return true;
    }

  private:
    int m_Depth = 0;
    bool m_Reported = false;
};
