#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <memory>
#include <vector>

// What bench_key_to_pixels does on the X server: finding a process's window, giving it the focus,
// keys through the XTEST extension and the changes of a window's pixels through the DAMAGE
// extension, timed on the monotonic clock this process reads.
namespace keytopixels {

double NowMs();

// One change of a window's pixels: when it was reported and where.
struct Change {
    double atMs = 0;
    QRect area;
};

class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False without a server or without either extension.
    bool Open();
    // The largest mapped top-level window of the process above 100 x 100 pixels, or 0.
    unsigned long WindowOf(qint64 pid) const;
    QRect Geometry(unsigned long window) const;
    QSize ScreenSize() const;
    // Reports the window's changes from now on.
    void Watch(unsigned long window);
    void Focus(unsigned long window);
    // Presses and releases each key (X keysyms, "1", "Return", "Page_Down") in turn, all sent at once.
    void Tap(const std::vector<QString>& keys);
    // Presses and releases the key with the modifier key held.
    void Chord(const QString& modifier, const QString& key);
    void MovePointer(const QPoint& to);
    // Reads the server's events until the window's pixels have not changed for quietMs after a
    // change (after `since` when no change is awaited), or until timeoutMs from `since`; returns the
    // time of the last change, -1 when none came. Each change is appended to `changes` when given.
    double LastChange(unsigned long window, double since, double quietMs, double timeoutMs, bool awaitChange = true,
                      std::vector<Change>* changes = nullptr);
    // Waits until the window's pixels have not changed for quietMs (at most timeoutMs).
    void Settle(unsigned long window, double quietMs, double timeoutMs);
    QImage Image(unsigned long window) const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace keytopixels
