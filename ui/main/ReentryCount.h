// Counts the runs of a piece of code under way, so that what it causes on the way (a focus
// change, a selection change, a box's focus loss) can tell that it happens inside it and keep
// out.
#pragma once

class ReentryCount {
  public:
    class Scope {
      public:
        explicit Scope(ReentryCount& count) : m_Count(count) { ++m_Count.m_Depth; }
        ~Scope() { --m_Count.m_Depth; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        ReentryCount& m_Count;
    };

    bool Active() const { return m_Depth > 0; }

  private:
    int m_Depth = 0;
};
