// Remote pictures against the loopback HTTP stand-in: the picture shown and cached, the cache read
// back without traffic, damaged copies fetched again, and every kind of bad reply refused.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/codec/Jpeg.h"
#include "engine/codec/Png.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/net/NetClock.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Picture.h"
#include "framework/EngineFixture.h"
#include "online/transport/AsyncImageDownload.h"
#include "online/transport/FixedSizeWithNewestEntriesList.h"
#include "online/transport/HAsyncWWW.h"
#include "online/transport/Hosts.h"
#include "online/transport/ImageCacheMgr.h"
#include "online/transport/ImageDownloader.h"
#include "online/transport/PNGTool.h"
#include "online/transport/RemotePicture.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace fs = std::filesystem;

namespace {

// An opaque test picture whose red value changes from pixel to pixel, so that it is not one flat
// colour.
codec::RgbaImage picture(int w, int h) {
    codec::RgbaImage img;
    img.width = w, img.height = h;
    img.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    // i is the byte offset of a pixel, four bytes each: the pixel at offset 248 gets red 248, the
    // next one, at 252, gets 252 % 251 = 1.
    for (std::size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = static_cast<std::uint8_t>(i % 251), img.rgba[i + 1] = 90, img.rgba[i + 2] = 200,
        img.rgba[i + 3] = 255;
    return img;
}

// A PNG whose header announces w x h but carries almost nothing: a picture too large to take.
std::string pngHeaderOnly(std::uint32_t w, std::uint32_t h) {
    // In a PNG the width follows 8 bytes of signature, 4 of chunk length and 4 of chunk type, so
    // it starts at byte 16 and the height at byte 20.
    std::string png = codec::encodePng(picture(1, 1));
    for (int i = 0; i < 4; ++i) {
        // Both numbers are stored with the highest byte first: 30000 is 0x7530 and becomes 00 00
        // 75 30.
        png[16 + i] = static_cast<char>(w >> (24 - 8 * i));
        png[20 + i] = static_cast<char>(h >> (24 - 8 * i));
    }
    return png;
}

// One answer of the server, with the verdict expected of the loaders: good means that the picture
// is shown and kept.
struct Reply {
    const char* what;
    int status;
    std::string body;
    std::string type;
    bool good;
};

// The order matters: several tests take the first entry as their good PNG.
std::vector<Reply> replies() {
    const std::string png = codec::encodePng(picture(24, 12));
    const std::string jpeg = codec::encodeJpeg(picture(24, 12));
    return {
        {"a PNG", 200, png, "image/png", true},
        {"a JPEG", 200, jpeg, "image/jpeg", true},
        {"a PNG cut short", 200, png.substr(0, png.size() - 20), "image/png", false},
        {"a JPEG cut short", 200, jpeg.substr(0, jpeg.size() / 2), "image/jpeg", false},
        {"a picture too large", 200, pngHeaderOnly(30000, 30000), "image/png", false},
        // A good picture followed by padding: only the size bound refuses it.
        {"a body too large", 200, png + std::string(RemotePicture::kMaxBytes, '\0'), "image/png", false},
        {"a web page", 200, "<html><body>moved</body></html>", "text/html", false},
        {"an error page with a picture", 404, png, "image/png", false},
    };
}

class RemotePicturesTest : public EngineFixture {
  protected:
    // A data folder for each test, so no cached picture of another test can answer a request.
    testkit::ScopedDataPath data;
    testkit::HttpStub server;
    eng::Node& holder = world.create("Shown");
    // Added to the holder, so it has to be declared after it: members are initialised in the order
    // of declaration.
    ui::Picture& shown = holder.add<ui::Picture>();

    void SetUp() override {
        // Back-off entries outlive a test, and one left for the loopback host could hold up the
        // requests of the next.
        Tovrik::HTTP::Internal::Hosts::ClearForTesting();
        eng::Application::setPlaying(true);
    }
    void TearDown() override { eng::Application::setPlaying(false); }
    // Frames until the condition holds, bounded in real time (the exchanges run on workers).
    bool until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            // Both steps are needed: the frame lets the engine's routines take up a result, the
            // short sleep gives the workers time to produce one.
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a condition met just at the deadline still counts.
        // The condition runs many times and should change nothing.
        return done();
    }
    // With hold the server keeps the answer back until release is called.
    void route(const std::string& path, const Reply& r, bool hold = false) {
        server.route(path,
                     testkit::HttpStub::Reply{r.status, r.body, r.type, std::chrono::milliseconds(0), hold});
    }
};

TEST_F(RemotePicturesTest, AsyncImageDownloadShowsAndCachesOnlyRealPictures) {
    AsyncImageDownload& loader = AsyncImageDownload::CreateSingleton();
    ASSERT_EQ(AsyncImageDownload::Instance, &loader);
    ASSERT_TRUE(loader.placeholder) << "the placeholder resource is there";
    // The cache folder is made along with the singleton, before any picture is stored.
    EXPECT_TRUE(fs::is_directory(eng::Application::persistentDataPath() + "/FontUIACImageCache/"));

    route("/first", replies()[0]);
    loader.SetAsyncImage(server.url("/first"), &shown);
    EXPECT_EQ(shown.texture, loader.placeholder) << "without a finish handler the placeholder shows at once";
    ASSERT_TRUE(until([&] { return shown.texture != loader.placeholder; }));

    int n = 0;
    for (const Reply& r : replies()) {
        SCOPED_TRACE(r.what);
        const std::string path = "/pic" + std::to_string(n++);
        // Held until checked: a fast loopback answer could otherwise land before the check.
        server.rearm();
        route(path, r, true);
        const std::string url = server.url(path);
        // A new object for each case: comparing pointers then tells whether the texture was
        // replaced, even where the last case showed the same picture.
        const auto before = std::make_shared<const eng::Texture2D>(2, 2);
        shown.texture = before;
        bool finished = false;
        loader.SetAsyncImage(url, &shown, [&] { finished = true; });
        frames(2);
        EXPECT_EQ(shown.texture, before) << "with a finish handler the old picture stays meanwhile";
        server.release();
        // The finish handler runs for refused replies as well; a caller can wait for it without
        // knowing the outcome.
        ASSERT_TRUE(until([&] { return finished; }));
        // Looked up right after the handler has run, so a good picture must be on disk by that
        // time.
        const bool cached = fs::exists(loader.CacheFile(url));
        if (r.good) {
            ASSERT_NE(shown.texture, before);
            EXPECT_EQ(shown.texture->width(), 24);
            EXPECT_EQ(shown.texture->height(), 12);
            ASSERT_TRUE(cached);
            eng::Texture2D back;
            EXPECT_TRUE(back.loadImage(RemotePicture::ReadFile(loader.CacheFile(url)).value_or("")))
                << "stored as a picture";
        } else {
            EXPECT_EQ(shown.texture, before) << "nothing else is shown";
            EXPECT_FALSE(cached) << "nothing is stored";
        }
    }
}

TEST_F(RemotePicturesTest, ACachedPictureIsReadBackWithoutTrafficAndADamagedOneIsFetchedAgain) {
    AsyncImageDownload& loader = AsyncImageDownload::CreateSingleton();
    route("/face", replies()[0]);
    const std::string url = server.url("/face");
    int finished = 0;
    auto shownOnce = [&] {
        // Waits for exactly one more call than before, so the handler of an earlier request cannot
        // be taken for this one.
        const int before = finished;
        loader.SetAsyncImage(url, &shown, [&] { ++finished; });
        return until([&] { return finished == before + 1; });
    };
    ASSERT_TRUE(shownOnce());
    ASSERT_TRUE(shown.texture);
    // Emptied, so that the texture checked below can only come from the second request.
    shown.texture.reset();
    ASSERT_TRUE(shownOnce());
    EXPECT_EQ(server.requestCount("/face"), 1u) << "the second time comes from the cache";
    ASSERT_TRUE(shown.texture);
    EXPECT_EQ(shown.texture->width(), 24);

    // The text begins like a PNG but cannot be decoded, so the first bytes alone must not be
    // enough to accept a cached file.
    std::ofstream(loader.CacheFile(url), std::ios::binary | std::ios::trunc) << "\x89PNG broken";
    shown.texture.reset();
    ASSERT_TRUE(shownOnce());
    EXPECT_EQ(server.requestCount("/face"), 2u) << "the damaged copy is downloaded again";
    ASSERT_TRUE(shown.texture);
    // The new download has to overwrite the damaged file too, or each later request would go to
    // the server again.
    eng::Texture2D back;
    EXPECT_TRUE(back.loadImage(RemotePicture::ReadFile(loader.CacheFile(url)).value_or("")));
}

TEST_F(RemotePicturesTest, AStoredAdvertPictureIsShownAndItsAddressGoesToTheErrorLog) {
    AsyncImageDownload& loader = AsyncImageDownload::CreateSingleton();
    const std::string file = eng::Application::persistentDataPath() + "/advert.png";
    std::ofstream(file, std::ios::binary) << codec::encodePng(picture(24, 12));
    testkit::LogCapture log;
    // Empty means that the handler has not been called yet, which has to be told apart from a call
    // with false.
    std::optional<bool> loaded;
    loader.GetLocalAdImage(file, &shown, [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(until([&] { return loaded.has_value(); }));
    EXPECT_TRUE(*loaded);
    ASSERT_TRUE(shown.texture);
    EXPECT_EQ(shown.texture->width(), 24);
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "getting local image:file:///" + file));

    // A file that is not there, or holds no picture, is reported as not loaded and leaves the picture.
    const std::string damaged = eng::Application::persistentDataPath() + "/damaged.png";
    std::ofstream(damaged, std::ios::binary) << "<html>not a picture</html>";
    for (const std::string& bad : {eng::Application::persistentDataPath() + "/missing.png", damaged}) {
        SCOPED_TRACE(bad);
        const auto before = shown.texture;
        // Without this the wait below would end at once on the result of the previous file.
        loaded.reset();
        loader.GetLocalAdImage(bad, &shown, [&](bool ok) { loaded = ok; });
        ASSERT_TRUE(until([&] { return loaded.has_value(); }));
        EXPECT_FALSE(*loaded);
        EXPECT_EQ(shown.texture, before);
    }
}

TEST_F(RemotePicturesTest, CacheNamesStayInsideTheirFolder) {
    // The hash is h * 31 + unit: 97 for a, then 97 * 31 + 98 = 3105 for b, then 3105 * 31 + 99 =
    // 96354 for c.
    EXPECT_EQ(AsyncImageDownload::Hash("abc"), 96354);
    EXPECT_EQ(AsyncImageDownload::Hash(""), 0);
    EXPECT_EQ(AsyncImageDownload::Hash("\xc3\xa9"), 0xe9) << "one UTF-16 unit";
    EXPECT_EQ(AsyncImageDownload::Hash("\xf0\x9f\x98\x80"), 0xd83d * 31 + 0xde00) << "a surrogate pair";
    // Long addresses overflow 32 bits, so a negative hash is a normal result.
    EXPECT_LT(AsyncImageDownload::Hash("http://cdn.example.com/avatars/12345.png"), 0) << "wraps to negative";

    const std::string dir = ImageCacheMgr::ImageCacheDirector() + "/";
    const std::pair<std::string, std::string> names[] = {
        {"http://cdn/a/pic.png", "pic.png"},
        {"plain-name_1.jpg", "plain-name_1.jpg"},
        {"http://cdn/a/..", "__"},
        {"http://cdn/a/", "_"},
        {"http://cdn/a/..\\..\\secret", ".._.._secret"},
        {"http://cdn/q?x=1&y=%2e%2e", "q_x_1_y__2e_2e"},
    };
    // The name is what follows the last slash, with other characters than letters, digits, dot,
    // dash and underscore turned into underscores. Percent codes are not decoded: %2e becomes _2e.
    // A name of two dots or an empty one is replaced, so the path cannot leave the folder.
    for (const auto& [url, name] : names)
        EXPECT_EQ(ImageCacheMgr::GetFullSaveFilePath(url), dir + name) << url;
    EXPECT_EQ(ImageCacheMgr::GetFullSaveFilePath(""), "");
    // 400 and 399 letters would be equal after a plain cut to 120, so a shortened name must also
    // carry something that depends on the whole text.
    const std::string longName = RemotePicture::SafeFileName(std::string(400, 'a'));
    EXPECT_LE(longName.size(), 120u);
    EXPECT_NE(longName, RemotePicture::SafeFileName(std::string(399, 'a'))) << "cut names stay apart";
}

TEST_F(RemotePicturesTest, ImageCacheMgrSharesByLastPartAndDropsDamagedCopies) {
    eng::Texture2D tex(5, 3);
    tex.setPixel(1, 1, {10, 20, 30, 255});
    EXPECT_FALSE(ImageCacheMgr::getImageFromLocal("http://a/x/card.png", 4, 4)) << "nothing yet";
    ImageCacheMgr::saveImageToLocal(&tex, "http://a/x/card.png");
    ImageCacheMgr::saveImageToLocal(nullptr, "http://a/x/other.png");
    EXPECT_FALSE(fs::exists(ImageCacheMgr::GetFullSaveFilePath("http://a/x/other.png")));
    // The host, the folder and the requested 64 x 64 all differ from the saved picture; only the
    // last part of the address picks the file.
    auto back = ImageCacheMgr::getImageFromLocal("http://b/y/card.png", 64, 64);
    ASSERT_TRUE(back) << "the same last part shares the file";
    EXPECT_EQ(back->width(), 5) << "the picture's own size";
    EXPECT_EQ(back->getPixel(1, 1), (eng::Color32{10, 20, 30, 255}));

    // A bare name leads to the same file as the full address used above.
    const std::string file = ImageCacheMgr::GetFullSaveFilePath("card.png");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a picture";
    EXPECT_FALSE(ImageCacheMgr::getImageFromLocal("card.png", 4, 4));
    EXPECT_FALSE(fs::exists(file)) << "removed, so the next download replaces it";
}

TEST_F(RemotePicturesTest, ImageDownloaderSucceedsOnlyWithARealPictureAndTimesOutOnTheStepClock) {
    eng::Node& host = world.create("Host");
    auto& runner = host.add<ui::Picture>();  // any script can host the routine
    struct Case {
        const char* what;
        Reply reply;
        bool success;
    };
    // This picture decodes well and comes with status 200, yet the downloader has to report it as
    // a failure.
    const Reply eight{"8 x 8", 200, codec::encodePng(picture(8, 8)), "image/png", false};
    std::vector<Case> cases;
    for (const Reply& r : replies()) cases.push_back({r.what, r, r.good});
    cases.push_back({"the 8 x 8 stand-in", eight, false});
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = "/d" + std::to_string(n++);
        route(path, c.reply);
        std::vector<bool> calls;
        // The handler gets the downloader itself, which must already count as finished at that
        // moment.
        ImageDownloader d(server.url(path), [&](bool ok, ImageDownloader& self) {
            EXPECT_FALSE(self.isDownloading());
            calls.push_back(ok);
        });
        runner.startRoutine(d.Download());
        // A loopback reply can be in before the routine first looks, and then it finishes at once.
        EXPECT_NE(d.isDownloading(), !calls.empty());
        ASSERT_TRUE(until([&] { return !calls.empty(); }));
        // Compared as a list, so a second call would fail the test as well as a wrong result.
        EXPECT_EQ(calls, std::vector<bool>{c.success});
        // Having an image is not the same as success: for the 8 x 8 picture the image is set
        // although the handler got false.
        EXPECT_EQ(d.image() != nullptr, c.reply.good || c.reply.body == eight.body);
    }

    server.route("/silent",
                 testkit::HttpStub::Reply{200, "", "image/png", std::chrono::milliseconds(0), true});
    // Both downloaders below write into this one list, so its length also shows that the patient
    // one has not called.
    std::vector<bool> calls;
    ImageDownloader late(
        server.url("/silent"), [&](bool ok, ImageDownloader&) { calls.push_back(ok); }, 0.5f);
    ImageDownloader patient(
        server.url("/silent"), [&](bool ok, ImageDownloader&) { calls.push_back(ok); }, 0);
    runner.startRoutine(late.Download());
    runner.startRoutine(patient.Download());
    frames(120);
    EXPECT_TRUE(calls.empty()) << "two seconds of frames are no time-out: the limit is real time";
    // Moves the network clock on by the whole limit without waiting for it; the next frame lets
    // the routine notice.
    net::NetClock::advanceForTesting(0.5);
    frames(1);
    EXPECT_EQ(calls, std::vector<bool>{false}) << "half a second of real time later";
    EXPECT_TRUE(patient.isDownloading()) << "time-out 0 waits without limit";
    server.release();

    bool called = false;
    ImageDownloader none("", [&](bool, ImageDownloader&) { called = true; });
    runner.startRoutine(none.Download());
    frames(2);
    EXPECT_FALSE(called) << "no address, no call";
    EXPECT_EQ(none.AddOnDownloadCompleteHandler(nullptr), 0u) << "a none handler is ignored";
    // The routines use downloaders and handlers that live in this function, so none may still run
    // when it returns.
    runner.stopAllRoutines();
}

TEST_F(RemotePicturesTest, HAsyncWWWCallsBackOnceAndCleansUp) {
    // A missing request and a missing handler are both refused by an exception at the call itself,
    // not later through the callback.
    EXPECT_THROW(HAsyncWWW::WhenDone(std::shared_ptr<Tovrik::HTTP::IRequest>(), [](const auto&) {}),
                 std::invalid_argument);
    EXPECT_THROW(HAsyncWWW::WhenDone(server.url("/qr"), nullptr), std::invalid_argument);
    route("/qr", replies()[0]);
    int calls = 0;
    auto request = HAsyncWWW::WhenDone(server.url("/qr"), [&](const auto& r) {
        ++calls;
        EXPECT_TRUE(r->isSuccessful());
    });
    ASSERT_TRUE(request);
    frames(1);
    EXPECT_EQ(HAsyncWWW::wwws().size(), 1u);
    ASSERT_TRUE(until([&] { return calls == 1; }));
    // The object and its entry in the shared list may go a little after the callback, hence the
    // extra frames.
    frames(2);
    EXPECT_TRUE(HAsyncWWW::wwws().empty());
    EXPECT_FALSE(world.findFirst<HAsyncWWW>(true)) << "its object is gone";
}

TEST(FixedSizeWithNewestEntriesList, DropsTheOldestWhenFullAndRefusesDuplicates) {
    FixedSizeWithNewestEntriesList<int> list(10);
    // Eleven numbers into ten places: 1 falls out and 2 to 11 remain, oldest first.
    for (int i = 1; i <= 11; ++i) list.Add(i);
    EXPECT_EQ(list.size(), 10u);
    EXPECT_FALSE(list.Contains(1)) << "the eleventh addition drops the first";
    EXPECT_EQ(list[0], 2);
    EXPECT_EQ(list[9], 11);
    EXPECT_THROW(list.Add(5), std::invalid_argument);
    // The refused addition leaves the list as it was, with neither a second 5 nor a lost entry.
    EXPECT_EQ(std::count(list.begin(), list.end(), 5), 1);
}

TEST(PNGTool, LoadsRawBytesResources) {
    testkit::TempDir content;
    fs::create_directories(content.path() + "/Pictures");
    std::ofstream(content.file("Pictures/card.bytes"), std::ios::binary) << codec::encodePng(picture(3, 2));
    std::ofstream(content.file("Pictures/junk.bytes"), std::ios::binary) << "junk";
    eng::Resources::setContentRoot(content.path());
    testkit::LogCapture log;
    std::shared_ptr<eng::Texture2D> tex;
    EXPECT_FALSE(PNGTool::LoadFromBytes(tex, ""));
    // The name is given without its extension; the file on disk ends in .bytes.
    EXPECT_TRUE(PNGTool::LoadFromBytes(tex, "Pictures/card"));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 3);
    EXPECT_FALSE(PNGTool::LoadFromBytes(tex, "Pictures/missing"));
    EXPECT_FALSE(PNGTool::LoadFromBytes(tex, "Pictures/junk"));
    // A missing or unreadable resource must not clear the texture that the caller already holds.
    EXPECT_EQ(tex->width(), 3) << "left as it was";
    // The content root is shared by the process, so it is reset before the temporary folder is
    // removed at the end of the test.
    eng::Resources::setContentRoot("");
}

}  // namespace

// The downloader's engine freed with its world (no destroy steps, as a second engine of the process or
// a benchmark leaves it): the next screen asking for a picture finds no instance rather than the freed
// one, and makes its own.
TEST(AsyncImageDownloadInstance, IsGoneWithItsEngine) {
    // Declared before both engines, so the data folder outlives them.
    testkit::ScopedDataPath data;
    {
        eng::Engine first;
        AsyncImageDownload& made = AsyncImageDownload::CreateSingleton();
        EXPECT_EQ(AsyncImageDownload::Instance, &made);
    }
    // The end of the inner block destroyed the engine, and the static pointer must have been
    // cleared along with the object.
    EXPECT_EQ(AsyncImageDownload::Instance, nullptr);
    eng::Engine next;
    AsyncImageDownload& again = AsyncImageDownload::CreateSingleton();
    EXPECT_EQ(AsyncImageDownload::Instance, &again);
}
