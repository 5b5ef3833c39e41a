#pragma once
// The hourglass pointer over a long step: shown while the object lives, or until Quitar.
#include <QApplication>

class RelojArena {
public:
    RelojArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojArena() { Quitar(); }
    void Quitar()
    {
        if (mPuesto)
            QApplication::restoreOverrideCursor();
        mPuesto = false;
    }
    RelojArena(const RelojArena &) = delete;
    RelojArena &operator=(const RelojArena &) = delete;

private:
    bool mPuesto = true;
};
