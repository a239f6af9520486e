#pragma once
// The peer of late binding: a QObject with slots of the members' signatures.
#include <QObject>

class QtPeer : public QObject {
    Q_OBJECT
public:
    bool saved = true;
    int calls = 0;

public slots:
    bool Saved() { return saved; }
    void NewReport(int cols, int rows) { calls += cols + rows; }
};
