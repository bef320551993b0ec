// Which MIDI file a music rendering was made from: the SHA-256 it records, read from its Vorbis
// comment header, against the bytes of the MIDI file beside it.
#include <gtest/gtest.h>
#include <string>

#include "platform/files.h"
#include "platform/music_rendering.h"
#include "platform/sha256.h"
#include "tests/committed_fixtures.h"

namespace {

std::string Asset(const std::string& name) {
    return platform::ReadRegularFile(SourcePath("assets/" + name), 32 << 20);
}

TEST(Sha256, KnownDigestsAcrossTheBlockBoundary) {
    struct Case {
        std::string message, digest;
    };
    // The 56-byte message leaves no room for its length in its block: the padding takes a second one.
    for (const Case& c : {
             Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                  "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
         })
        EXPECT_EQ(platform::Sha256Hex(c.message), c.digest) << '"' << c.message << '"';
}

TEST(MusicRendering, TheRenderingOfAMidiFileIsTheOggFileOfItsName) {
    EXPECT_EQ(platform::RenderingOf("/games/brixelle/brx0.mid"), "/games/brixelle/brx0.ogg");
}

TEST(MusicRendering, EachShippedRenderingIsOfItsOwnMidiFileOnly) {
    std::string mid0 = Asset("brx0.mid"), mid1 = Asset("brx1.mid");
    std::string ogg0 = Asset("brx0.ogg"), ogg1 = Asset("brx1.ogg");
    EXPECT_TRUE(platform::RenderedFrom(ogg0, mid0));
    EXPECT_TRUE(platform::RenderedFrom(ogg1, mid1));
    EXPECT_FALSE(platform::RenderedFrom(ogg0, mid1));
    EXPECT_FALSE(platform::RenderedFrom(ogg1, mid0));
    std::string edited = mid0;
    edited[edited.size() / 2] ^= 1;
    EXPECT_FALSE(platform::RenderedFrom(ogg0, edited)) << "one changed byte of the piece";
}

TEST(MusicRendering, ARenderingThatRecordsNothingReadableIsOfNoMidiFile) {
    std::string mid0 = Asset("brx0.mid"), ogg0 = Asset("brx0.ogg");
    // The comment header opens the second page, whose header ends 27 bytes plus its segment table in.
    std::size_t second = ogg0.find("OggS", 4);
    ASSERT_NE(second, std::string::npos);
    std::size_t lastDigit = ogg0.find("MIDI_SHA256=") + 12 + 63;
    for (std::size_t cut : {std::size_t{0}, std::size_t{20}, second, second + 40, lastDigit})
        EXPECT_FALSE(platform::RenderedFrom(ogg0.substr(0, cut), mid0)) << "cut after " << cut << " bytes";
    std::string unnamed = ogg0;
    unnamed.replace(unnamed.find("MIDI_SHA256="), 4, "NOTE");
    EXPECT_FALSE(platform::RenderedFrom(unnamed, mid0)) << "no MIDI_SHA256 comment";
    EXPECT_FALSE(platform::RenderedFrom(mid0, mid0)) << "a MIDI file is no rendering";
}

} // namespace
