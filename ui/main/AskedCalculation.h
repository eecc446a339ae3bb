// The calculation the user asked for by name ("計算", Enter, Esc, F5) while it runs: a warrant
// no volatility fits is told in a box once in it, and never in a box outside one.
#pragma once

class AskedCalculation {
  public:
    class Scope {
      public:
        explicit Scope(AskedCalculation& asked) : m_Asked(asked) {
            ++m_Asked.m_Depth;
            m_Asked.m_Told = false;
        }
        ~Scope() { --m_Asked.m_Depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        AskedCalculation& m_Asked;
    };

    // True once per asked calculation: the box is to be shown now.
    bool TellInABox() {
        if (m_Depth == 0 || m_Told) {
            return false;
        }
        m_Told = true;
        return true;
    }

  private:
    int m_Depth = 0;
    bool m_Told = false;
};
