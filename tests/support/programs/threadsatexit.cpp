// A test program whose only test leaves a thread of Qt's global pool behind that takes half a
// second to go down once the pool ends it, as any thread may on a loaded machine. It says on its
// standard output how many threads of a pool ran after the test ("after the test N") and how many
// still ran when its exit handlers began ("at exit N").
#include "testenvironment.h"

#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

// Holds the thread that ends it for a while.
struct SlowToGo
{
    ~SlowToGo() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }
    bool made = true;
};

void sayPooledThreadsAtExit()
{
    std::printf("at exit %d\n", KelvTest::pooledThreadCount());
    std::fflush(stdout);
}

} // namespace

class ThreadsAtExit : public QObject
{
    Q_OBJECT

private slots:
    void leaveAThreadInThePool()
    {
        std::atomic<bool> ran{false};
        QThreadPool::globalInstance()->start([&ran] {
            // Made on the pool's thread, ended only as that thread ends.
            static thread_local SlowToGo slow;
            ran = slow.made;
        });
        QVERIFY(KelvTest::waitFor([&ran] { return ran.load(); }));
        std::printf("after the test %d\n", KelvTest::pooledThreadCount());
        QCOMPARE(std::atexit(sayPooledThreadsAtExit), 0);
    }
};

KELV_TEST_MAIN(ThreadsAtExit)
#include "threadsatexit.moc"
