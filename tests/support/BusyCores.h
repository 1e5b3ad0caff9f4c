#pragma once
// Every core of the machine kept busy for as long as the object lives, so that a test sees the
// program as it runs on a loaded machine: events arrive late and in other orders.

#include <QProcess>

#include <memory>
#include <vector>

class TBusyCores {
public:
    TBusyCores();
    ~TBusyCores();
    TBusyCores(const TBusyCores&) = delete;
    TBusyCores& operator=(const TBusyCores&) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> Spinners;
};
