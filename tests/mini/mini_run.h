// Running the mini-mode window to its end in a test.
#pragma once

#include "mini/mini_form.h"

#include <QEventLoop>
#include <QTimer>

// Shows the window and runs it until it finishes. The loop also ends if the window never
// finishes, so a fault fails the test instead of hanging it.
inline bool RunUntilFinished(TForm1& form) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&form, &TForm1::Finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(60000);
    form.show();
    loop.exec();
    return finished;
}
