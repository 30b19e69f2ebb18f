// The promotion server's texts as the game reads them: configuration fields, the exit text's
// markers, and what untrusted input outside the format comes to.
#include <gtest/gtest.h>

#include "game/promo/PromotionConfig.h"

namespace {

using namespace promotion_text;

// Nine fields parted by "|", read by position: two switches, three integers, the app list, then
// thumbnail, store id and picture. The names before "=" don't matter, as the other tests use
// different ones or none.
const char* const kFullConfig =
    "s1=on|s2=off|useCase=3|load=7|show=2|apps=com.a.one,com.b.two,com.c.three,com.d.four|"
    "thumb=http://127.0.0.1:8/newImage.png|store=com.picture.app|pic=http://127.0.0.1:8/adImage.png\n";

TEST(PromotionConfig, AFullTextGivesEveryField) {
    PromotionConfig c = parseConfig(kFullConfig);
    EXPECT_TRUE(c.switch1);
    EXPECT_FALSE(c.switch2);
    EXPECT_EQ(c.useCase, 3);
    EXPECT_EQ(c.load, 7);
    EXPECT_EQ(c.show, 2);
    EXPECT_EQ(c.apps[0], "com.a.one");
    EXPECT_EQ(c.apps[3], "com.d.four");
    EXPECT_EQ(c.thumbnailUrl, "http://127.0.0.1:8/newImage.png");
    EXPECT_EQ(c.pictureStoreId, "com.picture.app");
    EXPECT_EQ(c.pictureUrl, "http://127.0.0.1:8/adImage.png");  // the file's line break is not part of it
}

// A switch is on only when the text after the last "=" is exactly "on", with case and spaces
// counted. So "b=off=on" is on, while "a=on=" leaves an empty value and is off.
TEST(PromotionConfig, SwitchesMatchOnExactly) {
    struct Case {
        const char* text;
        bool switch1, switch2;
    };
    const Case cases[] = {
        {"a=on|b=on", true, true},
        {"a=On|b=ON", false, false},
        {"a=on |b= on", false, false},
        {"a=onn|b=o", false, false},
        {"on|on", true, true},          // no "=": the whole field
        {"x=y=on|b=off=on", true, true},  // two "=": after the last
        {"a=on=|b=", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        PromotionConfig config = parseConfig(c.text);
        EXPECT_EQ(config.switch1, c.switch1) << c.text;
        EXPECT_EQ(config.switch2, c.switch2) << c.text;
    }
}

// Only digits up to the largest int are taken, and leading zeros are allowed: "007" is 7.
// 2147483648 is one too many for an int, and the twenty nines would not fit 64 bits either.
TEST(PromotionConfig, IntegersOnlyFromPlainDecimals) {
    struct Case {
        const char* value;
        // Empty for refused text, which keeps it apart from a real 0.
        std::optional<int> parsed;
    };
    const Case cases[] = {
        {"0", 0},           {"42", 42},          {"007", 7},         {"2147483647", 2147483647},
        {"2147483648", {}}, {"99999999999999999999", {}}, {"-1", {}}, {"+1", {}},
        {" 1", {}},         {"1 ", {}},          {"1x", {}},         {"", {}},
        {"0x10", {}},       {"1.5", {}},
    };
    for (const Case& c : cases) {
        // Puts the same value in fields 3, 4 and 5, so one table covers all three integers.
        std::string text = std::string("a|b|u=") + c.value + "|l=" + c.value + "|s=" + c.value;
        PromotionConfig config = parseConfig(text);
        EXPECT_EQ(config.useCase, c.parsed) << c.value;
        EXPECT_EQ(config.load, c.parsed) << c.value;
        EXPECT_EQ(config.show, c.parsed) << c.value;
    }
}

TEST(PromotionConfig, ExtraFieldsPartsAndEntriesAreIgnored) {
    PromotionConfig c = parseConfig(
        "a=on|b=on|1|2|3|x=com.a,com.b,com.c,com.d,com.e,com.f|http://h/t.png|com.p|http://h/p.png|"
        "extra=http://evil/x.png|more");
    // The fourth entry ends at its comma: it is "com.d" and not "com.d,com.e,com.f", and the last
    // two entries are dropped.
    EXPECT_EQ(c.apps[3], "com.d");
    EXPECT_EQ(c.pictureUrl, "http://h/p.png");
    // A tenth field does not run into the ninth.
    PromotionConfig tenth = parseConfig("a|b|1|2|3|x|t|s|http://h/p.png|http://h/q.png");
    EXPECT_EQ(tenth.pictureUrl, "http://h/p.png");
}

TEST(PromotionConfig, MissingAndEmptyFieldsGiveNothing) {
    // The text stops after the third field. What came before still counts, and the rest stay empty
    // as if they had been sent without a value.
    PromotionConfig shortText = parseConfig("a=on|b=on|1");
    EXPECT_EQ(shortText.useCase, 1);
    EXPECT_FALSE(shortText.load);
    EXPECT_TRUE(shortText.apps[0].empty());
    EXPECT_TRUE(shortText.pictureUrl.empty());

    // Here the ninth field is present but empty, which must not disturb the eight before it. A
    // list of one app fills the first slot only.
    PromotionConfig emptyNine = parseConfig("a|b|1|2|3|x=com.a|thumb=http://h/t.png|store=com.p|pic=");
    EXPECT_EQ(emptyNine.thumbnailUrl, "http://h/t.png");
    EXPECT_TRUE(emptyNine.pictureUrl.empty());
    EXPECT_EQ(emptyNine.apps[0], "com.a");
    EXPECT_TRUE(emptyNine.apps[1].empty());
}

// Each value is judged alone, so a refused one becomes empty without spoiling its neighbours: the
// first row loses its address but keeps store id and app. Addresses need http or https, in either
// case, with something after the slashes and no space. Ids with a space, "&", "/", ":" or a
// control character are refused.
TEST(PromotionConfig, AddressesAndIdsFromTheServerAreChecked) {
    struct Case {
        const char* field7;
        const char* field8;
        const char* apps;
        bool thumbKept, storeKept, firstAppKept;
    };
    const Case cases[] = {
        {"file:///etc/passwd", "com.ok", "com.ok", false, true, true},
        {"ftp://h/x.png", "com ok", "com.ok&y", false, false, false},
        {"HTTPS://h/x.png", "com.ok", "../../x", true, true, false},
        {"http://", "", "", false, false, false},
        {"http://h/a b.png", "id\x01", "com.ok", false, false, true},
        {"javascript:alert(1)", "market://x", "a/b", false, false, false},
    };
    for (const Case& c : cases) {
        std::string text = std::string("a|b|1|2|3|x=") + c.apps + "|t=" + c.field7 + "|s=" + c.field8 + "|p=";
        PromotionConfig config = parseConfig(text);
        // Compares only whether a value was kept; the text itself is checked in the tests above.
        EXPECT_EQ(!config.thumbnailUrl.empty(), c.thumbKept) << c.field7;
        EXPECT_EQ(!config.pictureStoreId.empty(), c.storeKept) << c.field8;
        EXPECT_EQ(!config.apps[0].empty(), c.firstAppKept) << c.apps;
    }
}

// Unlike the configuration, which always yields a result with gaps, the exit text gives either a
// complete promotion or none, hence the optional.
TEST(ExitText, TheFormatGivesIdsAndAddress) {
    std::optional<ExitPromotion> exit =
        parseExit("<ids>com.one,com.two,com.three,com.four</ids><img>http://127.0.0.1:8/exitImage.png</img>\n");
    // Stops the test here if there is no promotion, as the lines below dereference it.
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->ids[0], "com.one");
    EXPECT_EQ(exit->ids[1], "com.two");
    EXPECT_EQ(exit->ids[2], "com.three");
    EXPECT_EQ(exit->ids[3], "com.four");
    EXPECT_EQ(exit->imageUrl, "http://127.0.0.1:8/exitImage.png");
}

TEST(ExitText, LastOpeningMarkersCountAndExtraPartsAreIgnored) {
    std::optional<ExitPromotion> exit =
        parseExit("junk<ids>x<ids>com.one,com.two,com.three,com.four</ids><img>no<img>http://h/e.png</img>,more,parts");
    ASSERT_TRUE(exit);
    EXPECT_EQ(exit->ids[0], "com.one");
    EXPECT_EQ(exit->imageUrl, "http://h/e.png");
}

// One fault rejects the whole text. The cases leave out each of the four markers in turn, then
// give three ids, an empty id, an address that isn't http, an id with a space, an empty address,
// and the two parts in the wrong order.
TEST(ExitText, WithoutMarkersOrFourIdsThereIsNoPromotion) {
    const char* const cases[] = {
        "",
        "NULL",
        "com.one,com.two,com.three,com.four</ids><img>http://h/e.png</img>",
        "<ids>com.one,com.two,com.three,com.four<img>http://h/e.png</img>",
        "<ids>com.one,com.two,com.three,com.four</ids>http://h/e.png</img>",
        "<ids>com.one,com.two,com.three,com.four</ids><img>http://h/e.png",
        "<ids>com.one,com.two,com.three</ids><img>http://h/e.png</img>",
        "<ids>com.one,,com.three,com.four</ids><img>http://h/e.png</img>",
        "<ids>com.one,com.two,com.three,com.four</ids><img>file:///etc/passwd</img>",
        "<ids>com.one,com two,com.three,com.four</ids><img>http://h/e.png</img>",
        "<ids>com.one,com.two,com.three,com.four</ids><img></img>",
        "<img>http://h/e.png</img><ids>com.one,com.two,com.three,com.four</ids>",
    };
    for (const char* text : cases) EXPECT_FALSE(parseExit(text)) << text;
}

TEST(ExitText, ABinaryOrHugeTextIsReadSafely) {
    std::string binary(4096, '\0');
    // 37 is odd, so the products run through all 256 byte values, zero included, before they
    // repeat: 16 full rounds in 4096 bytes.
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>(i * 37);
    EXPECT_FALSE(parseExit(binary));
    std::string commas(100000, ',');
    EXPECT_FALSE(parseExit(commas));
    // Splits into 100001 empty fields, far past the nine that are read, and the first switch comes
    // out off.
    PromotionConfig config = parseConfig(std::string(100000, '|'));
    EXPECT_FALSE(config.switch1);
}

}  // namespace
