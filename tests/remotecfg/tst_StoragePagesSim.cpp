#include <QtTest>
class tst_StoragePagesSim : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_StoragePagesSim)
#include "tst_StoragePagesSim.moc"
