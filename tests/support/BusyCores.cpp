/*
 * Starts one endless shell loop per ideal thread count, and kills each one and waits for it on
 * destruction.
 */
#include "BusyCores.h"

#include <QThread>

TBusyCores::TBusyCores()
{
    for (int i = 0; i < QThread::idealThreadCount(); ++i) {
        auto spinner = std::make_unique<QProcess>();
        // An empty loop spins one core without writing any output.
        spinner->start("sh", {"-c", "while :; do :; done"});
        spinner->waitForStarted(5000);
        Spinners.push_back(std::move(spinner));
    }
}

TBusyCores::~TBusyCores()
{
    for (auto& spinner : Spinners) {
        spinner->kill();
        spinner->waitForFinished(3000);
    }
}
