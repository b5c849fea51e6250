// SPDX-License-Identifier: MIT
#include "preload.h"

#include "art.h"

#include <QFontDatabase>
#include <QStringList>
#include <QThread>
#include <fontconfig/fontconfig.h>
#include <future>
#include <utility>
#include <vector>

// The pictures live in this static library; the thread may read them before the window
// registers them. Registering twice is harmless.
static void registerPictures() {
    Q_INIT_RESOURCE(korvan);
}

namespace preload {

namespace {

struct Decoded {
    QString resource;
    QImage image;
};

struct Steps {
    std::vector<Decoded> pictures;    // written by the thread before `decoded` is ready
    std::shared_future<void> decoded; // the pictures
    std::shared_future<void> listed;  // Qt's font database, after the configuration
    // The thread's last step. A future of std::async waits for its thread when it is destroyed,
    // so a program that ends early still ends cleanly.
    std::future<void> last;
};

Steps &steps() {
    static Steps s;
    return s;
}

} // namespace

void start() {
    Steps &s = steps();
    if (s.last.valid()) return;
    // Qt takes the first thread that uses it for the main thread, the one its application object
    // and every window must live in: this one, not the thread that reads the pictures.
    QThread::currentThread();
    registerPictures();
    auto decoded = std::make_shared<std::promise<void>>();
    s.decoded = decoded->get_future().share();
    s.last = std::async(std::launch::async, [&pictures = s.pictures, decoded] {
        for (const art::Resource &r : art::startPictures())
            pictures.push_back({r.path, art::readImage(r.path, r.format)});
        decoded->set_value();
        // FcInit() loads fontconfig's default configuration once per process; Qt's font
        // database later finds it loaded. Were both to load it at the same time, each would do
        // the whole work: awaitFonts() keeps them apart.
        FcInit();
    });
}

void applicationReady() {
    Steps &s = steps();
    if (!s.last.valid()) return;
    auto listed = std::make_shared<std::promise<void>>();
    s.listed = listed->get_future().share();
    s.last = std::async(std::launch::async, [configuration = std::move(s.last), listed]() mutable {
        configuration.get();
        // Qt's font database may be used from any thread once the application object exists;
        // it holds its own lock while it lists the fonts.
        QFontDatabase::families();
        listed->set_value();
        // Reading a picture without naming its format loads every image plugin to ask whether
        // it reads it; the style does so for its group-box frames at the first paint. Loaded
        // here, the plugins are ready by then.
        art::loadImagePlugins();
    });
}

void awaitFonts() {
    Steps &s = steps();
    if (!s.last.valid()) return;
    if (s.listed.valid())
        s.listed.wait();
    else
        s.last.wait(); // applicationReady() not called: only the configuration is loading
}

void finish() {
    Steps &s = steps();
    if (s.last.valid()) s.last.get();
}

QImage picture(const QString &resource) {
    const Steps &s = steps();
    if (!s.decoded.valid()) return {};
    s.decoded.wait();
    for (const Decoded &d : s.pictures)
        if (d.resource == resource) return d.image;
    return {};
}

} // namespace preload
