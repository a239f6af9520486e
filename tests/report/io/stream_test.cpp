// The report stream: its field encodings, its bytes against hand-made
// fixtures, a rich report through it and back, and damaged streams.
#include <gtest/gtest.h>

#include <QPainter>
#include <fstream>

#include "report/grid/tabulon_error.h"
#include "report/io/report_files.h"
#include "report/io/report_stream.h"
#include "report/io/stream/report_text.h"
#include "stream_fixtures.h"

namespace tabulon {
namespace {

using namespace platform::com;
using namespace tabulon::testing;

// ---- Field encodings ----

TEST(StreamBytes, IntegersAreTheLowBytesOfRemaindersAndReadBackUnsigned) {
    // n is the width of the field in bytes, and read is what comes back, which differs from value
    // when the sign or high bytes are lost. Take -300 in four bytes: -300 % 256 is -44, stored as
    // D4, -300 / 256 is -1, stored as FF, and then the quotient is 0, so the two high bytes are 00
    // and the field reads as 65492.
    struct Case {
        int n;
        int32_t value;
        const char* hex;
        int32_t read;
    } cases[] = {
        {4, -1, "00 00 00 FF", 255},
        {4, -300, "00 00 FF D4", 65492},
        {2, -1, "00 FF", 255},
        {2, 65536 + 513, "02 01", 513},
        {1, 300, "2C", 44},
        {4, 0x12345678, "12 34 56 78", 0x12345678},
        {3, 0xABCDEF, "AB CD EF", 0xABCDEF},
        {4, INT32_MIN, "80 00 00 00", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(Hex(WriteBigEndian(c.n, c.value)), c.hex);
        EXPECT_EQ(ReadBigEndian(FromHex(c.hex)), c.read);
        // The writer's Int must give the same bytes as the free function, so both are held to one
        // table.
        TStreamWriter w;
        w.Int(c.n, c.value);
        EXPECT_EQ(Hex(w.Bytes()), c.hex);
    }
    // FF FF FF FF reads as -1: the shift goes into the sign bit.
    EXPECT_EQ(ReadBigEndian(FromHex("FF FF FF FF")), -1);
}

TEST(StreamBytes, StringsAreCutAtTheirLengthField) {
    EXPECT_EQ(Hex(WriteLengthString(1, "AB")), "02 41 42");
    // One length byte can say at most 255, so of the 300 characters 255 stay and the field takes 1
    // + 255 = 256 bytes.
    const std::string s300(300, 'x');
    const std::string one = WriteLengthString(1, s300);
    EXPECT_EQ(one.size(), 256u);
    EXPECT_EQ(static_cast<uint8_t>(one[0]), 0xFF);
    // The same cut for a two-byte length: 70000 characters become 65535, and the length reads FF
    // FF.
    const std::string two = WriteLengthString(2, std::string(70000, 'y'));
    EXPECT_EQ(two.size(), 2u + 65535);
    EXPECT_EQ(Hex(two.substr(0, 2)), "FF FF");
    // The writer cuts the same way; s4 is never cut.
    TStreamWriter w;
    // The one-byte form adds 1 + 255 bytes and the four-byte form 4 + 300, which gives the 560
    // checked below.
    w.Str(1, s300);
    w.Str(4, s300);
    EXPECT_EQ(w.Bytes().size(), 256u + 4 + 300);
    // Colours are blue, green, red.
    TStreamWriter c;
    c.Color(RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(Hex(c.Bytes()), "33 22 11");
}

TEST(StreamBytes, TheReaderStaysInsideItsBlockAndItsBytes) {
    TStreamWriter w;
    // The length isn't known yet when the block is opened. BeginBlock hands back a value that
    // EndBlock needs to fill it in, so the two calls must be paired with the same value.
    const size_t block = w.BeginBlock(0x20);
    w.Byte(1);
    w.Str(1, "abc");
    w.EndBlock(block);
    w.Byte(0xFF);
    // The length counts what follows it up to the closing FF.
    EXPECT_EQ(Hex(w.Bytes()), "20 00 00 00 06 01 03 61 62 63 FF FF");
    // The tag is read by the caller with Byte. BeginBlock then takes the length and narrows the
    // reader to the block, and outer holds what EndBlock needs to widen it again.
    TStreamReader in(w.Bytes());
    uint8_t tag;
    size_t outer;
    ASSERT_TRUE(in.Byte(tag));
    ASSERT_TRUE(in.BeginBlock(outer));
    // The six bytes are 01, 03, the three letters and the block's closing FF. The last FF of the
    // stream lies outside the block and isn't counted.
    EXPECT_EQ(in.Left(), 6u);
    std::string text;
    int32_t value;
    ASSERT_TRUE(in.Byte(tag));
    ASSERT_TRUE(in.Str(1, text));
    EXPECT_EQ(text, "abc");
    // A failed read must not consume the byte that is left: the Byte call after it still gets the
    // closing FF, and EndBlock succeeds.
    EXPECT_FALSE(in.Int(2, value));  // one byte is left in the block
    ASSERT_TRUE(in.Byte(tag));
    EXPECT_TRUE(in.EndBlock(outer));
    // A length past the bytes, a string past its block, a count past the bytes.
    for (const char* bad : {"20 00 00 00 07 01 FF", "20 FF FF FF FF 01 FF"}) {
        // The first block claims 7 bytes where 2 follow. The second has the length FF FF FF FF,
        // which reads as -1, so a test for "too long" alone would let it through.
        const std::string bytes = FromHex(bad);
        TStreamReader b(bytes);
        b.Byte(tag);
        EXPECT_FALSE(b.BeginBlock(outer)) << bad;
    }
    // The string claims 5 characters and has 2. The count claims 3 entries of four bytes, 12 in
    // all, where 8 follow. The last count has its top bit set and so reads as negative.
    const std::string cut = FromHex("05 61 62"),
                      counts = FromHex("00 00 00 03 00 00 00 01 00 00 00 02"),
                      big = FromHex("80 00 00 00");
    TStreamReader s(cut);
    EXPECT_FALSE(s.Str(1, text));
    EXPECT_EQ(s.Left(), 3u);  // nothing read
    TStreamReader n(counts);
    EXPECT_FALSE(n.Count(4, 4, value));
    TStreamReader b(big);
    EXPECT_FALSE(b.Count(4, 1, value));
}

// ---- Text forms ----

TEST(ReportText, Base64LinesBreakAfterEvery76Characters) {
    EXPECT_EQ(EncodeBase64Lines("ab"), "YWI=");
    // 57 bytes make exactly one full line, which ends in CR LF too.
    const std::string line57(57, 'x');
    // Three bytes make four characters, so 57 bytes make 57 / 3 * 4 = 76 characters, and the line
    // break brings the text to 78.
    const std::string one = EncodeBase64Lines(line57);
    EXPECT_EQ(one.size(), 78u);
    EXPECT_EQ(one.substr(76), "\r\n");
    // The 58th byte starts a second line. It is shorter than 76 characters, so it ends without a
    // break.
    const std::string two = EncodeBase64Lines(line57 + "y");
    EXPECT_EQ(two.substr(76, 2), "\r\n");
    EXPECT_EQ(two.substr(78), "eQ==");
    // The empty string, a text ending in a line break and bytes that aren't text must come back
    // unchanged. The last string is given its length because its first byte is a NUL, which would
    // otherwise end it.
    for (const std::string& bytes : {std::string(), line57, std::string("\0\xFF\x80", 3)})
        EXPECT_EQ(DecodeBase64(EncodeBase64Lines(bytes), 1000), bytes);
    // Anything but the alphabet and line breaks fails, and so does a result
    // past the limit.
    for (const char* bad : {"YW I=", "YWI=Y", "Y", "YW=I", "=YWI", "YWI-"})
        EXPECT_FALSE(DecodeBase64(bad, 1000)) << bad;
    // The limit applies to the decoded bytes, not to the text: 57 bytes against a limit of 56 fail
    // rather than come back cut.
    EXPECT_FALSE(DecodeBase64(EncodeBase64Lines(line57), 56));
}

TEST(ReportText, InflateStopsAtItsLimitAndAtDamage) {
    const std::string bytes(100000, 'z');
    const std::string zlib = Deflate(bytes);
    EXPECT_EQ(static_cast<uint8_t>(zlib[0]), 0x78);  // RFC 1950 header
    // A limit equal to the size is enough. One byte less makes the whole call fail, with no
    // partial result.
    EXPECT_EQ(Inflate(zlib, bytes.size()), bytes);
    EXPECT_FALSE(Inflate(zlib, bytes.size() - 1));
    // The last byte of a zlib stream belongs to its checksum, so here the compressed data itself
    // is complete and the call must still fail.
    EXPECT_FALSE(Inflate(zlib.substr(0, zlib.size() - 1), bytes.size()));
    EXPECT_FALSE(Inflate("TABULON", 1000));
    EXPECT_EQ(ExpandReportText(CompressReportText("abc"), 3), "abc");
}

// Both numbers of the file must be no greater than the control's, each compared alone. So 1.9 is
// refused by 2.5 because 9 > 5, although 1 < 2, and 2.5 is refused by 3.0 because 5 > 0. A version
// of just two parts is refused on either side.
TEST(ReportText, VersionsCompareTheirFirstTwoNumbersEachOnItsOwn) {
    struct Case {
        const char* control;
        const char* file;
        bool readable;
    } cases[] = {
        {"2.5.0.0", "2.5.0.0", true},  {"2.5.0.0", "2.0.9.9", true},  {"2.5.0.0", "1.5.0.0", true},
        {"2.5.0.0", "1.9.0.0", false}, {"2.5.0.0", "2.6.0.0", false}, {"3.0.0.0", "2.5.0.0", false},
        {"2.5.0.0", "2.5", false},     {"2.5", "2.5.0.0", false},     {"2.5.0.0", "x.5.0", false},
        {"2.5.0.0", "2.y.0", false},   {"2.5.0.0", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsVersionReadable(c.control, c.file), c.readable) << c.control << " " << c.file;
}

TEST(ReportText, AReportStringIsFramedAndItsLineBreaksAreDashes) {
    // 120 bytes give 160 base64 characters, which is two full lines and a short one, so the
    // payload has inner line breaks to turn into dashes.
    const std::string stream(120, '\x07');
    const std::string s = MakeReportString("2.5.0.0", stream, false);
    // rfind with position 0 tests for a prefix. The frame is 15 characters long: the name (7), the
    // version (7) and "#". The offsets of 15 below rest on this.
    EXPECT_EQ(s.rfind("TABULON2.5.0.0#", 0), 0u);
    EXPECT_EQ(s.back(), '#');
    EXPECT_EQ(s.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(s.substr(15 + 76, 2), "--");
    // Blanks before the name, another letter case in it and a line break after the closing "#"
    // must all be accepted.
    const TReportString split = SplitReportString(" \t tabulON2.5.0.0#" + s.substr(15) + "\r\n");
    ASSERT_TRUE(split.framed && split.hasPayload);
    EXPECT_EQ(split.version, "2.5.0.0");
    EXPECT_EQ(DecodeReportPayload(split.payload, false, 1000), stream);
    // The flag must match how the string was made. These bytes were not compressed, so reading
    // them as compressed fails instead of giving back the raw bytes.
    EXPECT_FALSE(DecodeReportPayload(split.payload, true, 1000));
    // Without a second "#" the payload is missing; without a first, the frame.
    EXPECT_FALSE(SplitReportString("TABULON2.5.0.0#abc").hasPayload);
    EXPECT_FALSE(SplitReportString("TABULON2.5.0.0").framed);
    EXPECT_FALSE(SplitReportString("TABULOX2.5.0.0#a#").framed);
}

// ---- Bytes of a report ----

struct StreamTest : ::testing::Test {
    // The control must stay the first member: the two references below are bound to parts of it,
    // and members are initialised in the order they are declared.
    StreamControl t{1, 1};
    TTabulon& r = t.report();
    ITabulon& itf = t.itf();
    // The report is written afresh at each call, so a test can change r and compare the bytes
    // before and after.
    std::string Stream() { return WriteReportStream(r); }
};

TEST_F(StreamTest, ADefaultCellIs23BytesAndTheLastCellMeetsTheEnd) {
    // The 23 bytes are the tag 40, four bytes of length, 01 with x, y, width and height in four
    // bytes each, and FF. The length is 0x12 = 18: 1 + 16 for the place and 1 for the closing FF.
    // The place is 0, 0, 80, 19.
    const std::string s = Stream();
    // No chart: the last cell's closing FF, then the end byte.
    EXPECT_EQ(Hex(s.substr(s.size() - 24)),
              "40 00 00 00 12 01 00 00 00 00 00 00 00 00 00 00 00 50 00 00 00 13 FF FF");
    // The literal is split after \x07 because a hex escape takes in the digits that follow it, and
    // the "2" of the version would become part of the byte.
    EXPECT_EQ(s.substr(0, 16), std::string("TABULON\x10\x07"
                                           "2.5.0.0",
                                           16));
}

TEST_F(StreamTest, ANewOneCellReportMatchesItsFixtureByteForByte) {
    std::ifstream f(SOLWICK_FIXTURES "/report-stream/report_1x1.hex");
    const std::string fixture((std::istreambuf_iterator<char>(f)), {});
    // A file that can't be opened gives an empty string here. This check tells that case apart
    // from a real difference in the bytes.
    ASSERT_FALSE(fixture.empty());
    // The fixture goes through FromHex and Hex so that both sides have the same layout.
    EXPECT_EQ(Hex(Stream()), Hex(FromHex(fixture)));
}

TEST_F(StreamTest, TitlesAreWrittenEvenWhenDefaultAndAnEmptyOneReadsAsItsLetter) {
    // Widths 80, one title: index 0, "A"; heights 19, one title "1".
    EXPECT_NE(Hex(Stream()).find("30 00 00 00 1B 01 00 50 00 00 00 01 00 00 00 00 01 41 02 00 13 "
                                 "00 00 00 01 00 00 00 00 01 31 FF"),
              std::string::npos);
    // The empty title isn't written: the count after the width 00 50 is 0, and the row part, 02,
    // follows at once.
    r.ColPole.Titles[0] = "";
    const std::string s = Stream();
    EXPECT_NE(Hex(s).find("01 00 50 00 00 00 00 02"), std::string::npos);
    // The target starts with another size and another title, so an "A" found there afterwards must
    // come from the load.
    StreamControl u{3, 3};
    u.report().ColPole.Titles[0] = "x";
    LoadReportStream(u.report(), s);
    EXPECT_EQ(u.report().ColPole.Titles[0], "A");
}

TEST_F(StreamTest, LongTextsAreCutAtTheirFieldAndZoomIsRoundedToEven) {
    r.Cells[0][0].Extra.edit().Alias = std::string(300, 'a');
    TDatabaseField bound;
    bound.Argument = std::string(300, 'b');
    r.FieldCells = {bound};
    // 0.125 is exact in binary, so 12.5 percent is a true tie. It goes to the even 12, written as
    // 00 0C and read back as 0.12, where rounding half up would give 13.
    r.Print.PrintZoom = 0.125;
    const std::string s = Stream();
    // The FF after 0D is the length 255, and the FF after the letters closes the cell block. The
    // text is cut without disturbing what comes after it.
    EXPECT_NE(s.find("\x0D\xFF" + std::string(255, 'a') + "\xFF"), std::string::npos);
    EXPECT_NE(
        s.find(std::string("\x2E\x00\x01\xFF", 4) + std::string(255, 'b') + std::string(2, '\0')),
        std::string::npos);
    EXPECT_NE(Hex(s).find("0F 00 0C 10"), std::string::npos);
    StreamControl u;
    LoadReportStream(u.report(), s);
    EXPECT_EQ(u.report().Cells[0][0].Extra.get().Alias, std::string(255, 'a'));
    EXPECT_EQ(u.report().FieldCells.at(0).Argument, std::string(255, 'b'));
    EXPECT_DOUBLE_EQ(u.report().Print.PrintZoom, 0.12);
}

TEST_F(StreamTest, AChartWritesItsSeriesWithoutMarkerEntries) {
    // Without a chart the last byte, at before - 1, is the end byte. With one, the chart's tag 50
    // stands in that place, so the chart's length starts at before.
    const size_t before = Stream().size();
    t.Add(1, 1, u"C", 100, 80);
    itf.AddChartSeries(u"C", 8, u"2", u"1,1,2,4", u"");
    itf.AddChartSeries(u"C", 1, u"1", u"1,1", u"");
    // Two calls make three entries, because the series of type 8 brings a marker entry with it.
    ASSERT_EQ(r.Charts[0].Series.size(), 3u);
    const std::string s = Stream();
    ASSERT_EQ(static_cast<uint8_t>(s[before - 1]), 0x50);
    // ReadChartBlock expects the tag to have been read already, so the reader starts one byte
    // after it.
    TStreamReader in(std::string_view(s).substr(before));
    TChartRecord chart;
    ASSERT_TRUE(ReadChartBlock(in, chart));
    EXPECT_EQ(chart.Name, "C");
    EXPECT_EQ(chart.Width, 100);
    ASSERT_EQ(chart.Series.size(), 2u);
    EXPECT_EQ(chart.Series[0].Kind, 7);  // the type less one
    EXPECT_EQ(chart.Series[1].Kind, 0);
    // Loading makes the marker entry again.
    StreamControl u;
    LoadReportStream(u.report(), s);
    ASSERT_EQ(u.report().Charts.size(), 1u);
    EXPECT_EQ(u.report().Charts[0].Series.size(), 3u);
}

// Sizes no panel can have (a host may set them) open within bounds.
TEST_F(StreamTest, AChartOfImpossibleSizeOpensWithinBounds) {
    t.Add(1, 1, u"C", 100, 80);
    std::string s = Stream();
    // The chart's width 100 and height 80 as two four-byte numbers. The search below runs from the
    // end, since charts come after the cells.
    const std::string size = FromHex("00 00 00 64 00 00 00 50");
    const size_t at = s.rfind(size);
    ASSERT_NE(at, std::string::npos);
    // The sizes are 2^31 - 1 by -2^31, then -1 by 2^31 - 2, so both numbers are tried as negative
    // and as huge.
    for (const char* hex : {"7F FF FF FF 80 00 00 00", "FF FF FF FF 7F FF FF FE"}) {
        SCOPED_TRACE(hex);
        // The new bytes are as many as the old, so the block's length stays right and at still
        // points to the size in the second round.
        s.replace(at, size.size(), FromHex(hex));
        StreamControl u;
        LoadReportStream(u.report(), s);
        ASSERT_EQ(u.report().Charts.size(), 1u);
        // Starting at -1 makes a call that leaves the values alone fail the checks for 0 or more.
        int32_t width = -1, height = -1;
        u.itf().GetChartRange(u"C", width, height);
        EXPECT_GE(width, 0);
        EXPECT_LE(width, 1 << 20);
        EXPECT_GE(height, 0);
        EXPECT_LE(height, 1 << 20);
    }
}

TEST_F(StreamTest, AppendDataKeepsAt255ValuesAndEmptyPicturesAreNone) {
    TReportCell& cell = r.Cells[0][0];
    // 300 values are more than the 255 that are kept. The first ones stay, so the last one read is
    // "254".
    for (int i = 0; i < 300; ++i) cell.Extra.edit().AppendData.push_back(std::to_string(i));
    cell.HasPicture = true;
    // The flag says there is a picture but the image is null. The flag must read back as false,
    // and the rest of the stream must still read.
    cell.Extra.edit().Picture = std::make_shared<QImage>();
    r.HasReportPicture = true;
    r.ReportPicture = std::make_unique<QImage>();
    StreamControl u;
    LoadReportStream(u.report(), Stream());
    ASSERT_EQ(u.report().ColCount, 1);  // read whole
    const TReportCell& read = u.report().Cells[0][0];
    ASSERT_EQ(read.Extra.get().AppendData.size(), 255u);
    EXPECT_EQ(read.Extra.get().AppendData[254], "254");
    EXPECT_FALSE(read.HasPicture);
    EXPECT_FALSE(u.report().HasReportPicture);
}

// ---- Round trip ----

TEST(StreamRoundTrip, ARichReportReadsBackFieldForField) {
    StreamControl t;
    MakeRichReport(t);
    // The dump is taken before writing, so it also stands as the reference should writing change
    // the report.
    const std::string dump = DumpReport(t.report());
    const std::string stream = WriteReportStream(t.report());
    StreamControl u;
    // Another font name in the target shows up in the dump if the load fails to replace it.
    u.report().FontName = "Courier";
    LoadReportStream(u.report(), stream);
    EXPECT_EQ(DumpReport(u.report()), dump);
    // And out again, byte for byte.
    EXPECT_EQ(WriteReportStream(u.report()), stream);
}

TEST(StreamRoundTrip, CellsOfTheDefaultFontKeepItWhateverTheControlsFont) {
    StreamControl t{2, 1};
    const std::string stream = WriteReportStream(t.report());
    StreamControl u;
    u.report().FontName = "Arial";  // left by the report opened before
    u.report().FontSize = 9;
    LoadReportStream(u.report(), stream);
    for (const TReportCell& cell : {u.report().Cells[0][0], u.report().Cells[1][0]})
        EXPECT_EQ(FontKey(cell.Font), FontKey(TCellFont()));
    EXPECT_EQ(u.report().FontName, Gbk("宋体"));
}

// ---- Damaged streams ----

struct Damaged : ::testing::Test {
    StreamControl t{3, 3};
    TTabulon& r = t.report();
    // Numbers the edits that Load makes, so that a value kept after a failed load can't be one
    // left by an earlier call.
    int edits = 0;
    // The loaded grid is whole: sizes, cells within the headers' sums,
    // blocks consistent; and it paints.
    void ExpectWhole() {
        // A failed ASSERT leaves just this function, not the test, so loops that call it must test
        // HasFailure themselves to stop.
        ASSERT_EQ(r.Cells.size(), size_t(r.ColCount));
        ASSERT_EQ(r.ColPole.Sizes.size(), size_t(r.ColCount));
        ASSERT_EQ(r.RowPole.Sizes.size(), size_t(r.RowCount));
        // The sums are 64 bits wide, and so are the additions below, because damaged sizes could
        // overflow an int and pass as small.
        int64_t width = 0, height = 0;
        for (int s : r.ColPole.Sizes) width += s;
        for (int s : r.RowPole.Sizes) height += s;
        for (int c = 0; c < r.ColCount; ++c) {
            ASSERT_EQ(r.Cells[c].size(), size_t(r.RowCount));
            for (int w = 0; w < r.RowCount; ++w) {
                const TReportCell& e = r.Cells[c][w];
                ASSERT_TRUE(e.X >= 0 && e.Width >= 0 && e.X + int64_t(e.Width) <= width);
                ASSERT_TRUE(e.Y >= 0 && e.Height >= 0 && e.Y + int64_t(e.Height) <= height);
                // A CellSign of 0 is a cell in no block, 1 is the master at the block's top left,
                // and 2 is a cell covered by the block.
                if (e.CellSign == 0) continue;
                ASSERT_TRUE(e.MasterCol >= 0 && e.MasterCol <= c && e.EndCol >= c &&
                            e.EndCol < r.ColCount);
                ASSERT_TRUE(e.MasterRow >= 0 && e.MasterRow <= w && e.EndRow >= w &&
                            e.EndRow < r.RowCount);
                ASSERT_EQ(e.CellSign, c == e.MasterCol && w == e.MasterRow ? 1 : 2);
            }
        }
        QImage image(300, 200, QImage::Format_RGB32);
        QPainter painter(&image);
        // Painting is part of the check: a grid with sizes in order must also get through the
        // drawing code.
        r.Hooks->PaintCells(r, painter, QRect(0, 0, 300, 200));
    }
    // A stream of a small report with a block, a picture and a chart.
    std::string Sample() {
        // This changes the fixture's own report as well, so r holds the same content as the stream
        // it returns.
        ITabulon& itf = t.itf();
        itf.SetCellValue(1, 1, u"x");
        // Indexes start at 0 here: column 0, row 1 to column 1, row 2.
        MergeRange(r, 0, 1, 1, 2);  // A2:B3
        r.Cells[2][0].HasPicture = true;
        r.Cells[2][0].Extra.edit().Picture = TestPicture(2, 2, qRgb(9, 9, 9));
        t.Add(2, 2, u"C", 40, 30);
        itf.AddChartSeries(u"C", 8, u"2", u"1,1,2,4", u"2,1,3,1");
        return WriteReportStream(r);
    }
    // A1 made the master of A1:B2, over the master of A2:B3.
    static std::string Overlap(std::string s) {
        const size_t cell = s.find(FromHex("40 00 00 00"));
        // The value record of A1: tag 03, the four-byte length 1 and "x". The new record goes
        // right after it, inside A1's block.
        const std::string value = FromHex("03 00 00 00 01 78");
        const size_t at = s.find(value, cell);
        s.insert(at + value.size(),
                 FromHex("04 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01"));
        // The inserted record is 1 + 1 + 4 * 4 = 18 bytes. The block's length must grow by as
        // much, or the stream would fail for its length and not for the overlap.
        s.replace(cell + 1, 4, WriteBigEndian(4, ReadBigEndian(s.substr(cell + 1, 4)) + 18));
        return s;
    }
    // Loads with an edit, an input cell and a selection set, unsaved; the
    // outcome.
    std::string Load(std::string_view bytes) {
        r.InputCol = r.InputRow = 0;
        r.SelectCol1 = r.SelectRow1 = r.SelectCol2 = r.SelectRow2 = 0;
        r.Saved = false;
        r.Cells[0][0].Value = "edit " + std::to_string(++edits);
        // Taken before the load, to show that a failed one leaves the columns, rows and charts as
        // they were.
        const std::array<int, 3> shape{r.ColCount, r.RowCount, int(r.Charts.size())};
        // Drops the events recorded so far, so that the list taken after the load holds just the
        // load's own.
        t.Take();
        LoadReportStream(r, bytes);
        const std::vector<std::string> e = t.Take();
        // A good load reports both resets, of the input cell and of the selection, in this order
        // and with no error event.
        if (e == std::vector<std::string>{"OnInputChange(0,0)", "OnSelectChange(0,0,0,0)"}) {
            EXPECT_TRUE(r.Saved);
            return "read";
        }
        // The cause is named: where the damage is, or what is wrong; the
        // report stays as it was, unsaved, its input cell and selection.
        EXPECT_EQ(e.size(), 1u);
        EXPECT_EQ(e.front().rfind("OnError(控件错误，不能打开文件（", 0), 0u) << e.front();
        EXPECT_EQ(r.Cells[0][0].Value, "edit " + std::to_string(edits));
        EXPECT_EQ((std::array<int, 3>{r.ColCount, r.RowCount, int(r.Charts.size())}), shape);
        EXPECT_EQ(r.Marks(), (TTabulon::TCellMarks{0, 0, 0, 0, 0, 0}));
        EXPECT_FALSE(r.Saved);
        return "failed";
    }
};

TEST_F(Damaged, EveryTruncationAndEveryFlippedByteEndsInAnOutcome) {
    const std::string good = Sample();
    // The undamaged stream must read first, otherwise the failures counted below would prove
    // nothing about the damage.
    ASSERT_EQ(Load(good), "read");
    int failed = 0;
    for (size_t n = 0; n < good.size(); ++n) {
        // Cut, with the end byte kept so that the reader gets past its first test.
        std::string cut = good.substr(0, n) + "\xFF";
        const std::string outcome = Load(cut);
        failed += outcome == "failed";
        ExpectWhole();
        if (HasFailure()) FAIL() << "cut at " << n;
    }
    for (size_t i = 0; i < good.size(); ++i) {
        // The three masks change the lowest bit, the top bit and all eight bits of the byte.
        for (uint8_t flip : {0x01, 0x80, 0xFF}) {
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ flip);
            // The outcome isn't compared: a changed letter or colour can still be a valid report.
            // What counts are the checks inside Load and the state of the grid afterwards.
            Load(bad);
            ExpectWhole();
            if (HasFailure()) FAIL() << "flipped byte " << i << " by " << int(flip);
        }
    }
    // Cut after a whole cell or chart block, a stream is a smaller report.
    EXPECT_GT(failed, int(good.size()) - 20);
}

TEST_F(Damaged, HeadersAndStripsOfTheLargestSizePaint) {
    std::string s = Sample();
    for (auto [from, to] : {std::pair{"02 00 00 00 2B 00 00 00 11", "02 00 00 FF FF 00 00 FF FF"},
                            {"1A 00 00 00 10 00 00 00 10", "1A 00 00 FF FF 00 00 FF FF"}}) {
        const std::string a = FromHex(from);
        // Each replacement has the length of the original, so no block length needs to change.
        // Should a pattern be absent, replace throws and the test fails.
        s.replace(s.find(a), a.size(), FromHex(to));
    }
    EXPECT_EQ(Load(s), "read");
    EXPECT_EQ(r.PoleWidth, 65535);
    ExpectWhole();
}

TEST_F(Damaged, StreamsThatBreakTheGridsRulesFail) {
    // Columns by column: A1, A2 (the master of A2:B3), A3, B1, ...
    const std::string good = Sample();
    // Tag 04 and 01, then the first column and row and the last column and row, counted from 0:
    // (0,1) to (1,2).
    const std::string master = "04 01 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 02";
    // The pattern must occur exactly once, so that a case damages the field it names. If it is
    // absent, the unchanged stream comes back and the case fails at Load as well.
    auto patch = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const std::string a = FromHex(from), b = FromHex(to);
        const size_t at = s.find(a);
        EXPECT_NE(at, std::string::npos) << from;
        EXPECT_EQ(s.find(a, at + 1), std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, a.size(), b);
    };
    const std::string grid = "01 00 00 00 03 00 00 00 03";
    // A2 a pixel lower and shorter: inside the headers until merging gives
    // it its block's height.
    auto place = [](int x, int y, int w, int h) {
        return "\x01" + WriteBigEndian(4, x) + WriteBigEndian(4, y) + WriteBigEndian(4, w) +
               WriteBigEndian(4, h);
    };
    const TReportCell& a2 = r.Cells[0][1];
    // Y grows by one and the height shrinks by one, so the bottom edge of A2 alone stays put. The
    // full height of the block, measured from the lower start, ends one pixel past the last row.
    std::string lowered = good;
    const std::string a2Place = place(a2.X, a2.Y, a2.Width, a2.Height);
    lowered.replace(lowered.find(a2Place), a2Place.size(),
                    place(a2.X, a2.Y + 1, a2.Width, a2.Height - 1));
    // Most cases keep the byte count, so the block lengths stay true and the named rule is what
    // fails. For example, 0x100 by 0x100 asks for 65536 cells from a short stream, and the wide
    // cell goes from 0x50 = 80 to 0x150 = 336 pixels.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"2^31 columns", patch(grid, "01 80 00 00 00 00 00 00 03")},
        {"2^31 - 1 columns", patch(grid, "01 7F FF FF FF 00 00 00 03")},
        {"no columns", patch(grid, "01 00 00 00 00 00 00 00 03")},
        {"more cells than bytes", patch(grid, "01 00 00 01 00 00 00 01 00")},
        {"a block out of the grid",
         patch(master, "04 01 00 00 00 00 00 00 00 01 00 00 00 07 00 00 00 02")},
        {"a block not starting at its master",
         patch(master, "04 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 02")},
        {"a block over an earlier block", Overlap(good)},
        {"covered cells no block covers",
         patch(master, "04 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 02")},
        {"a title index outside its pole", patch("00 00 00 02 01 43", "00 00 00 03 01 43")},
        {"a cell wider than the headers",
         patch("01 00 00 00 00 00 00 00 00 00 00 00 50", "01 00 00 00 00 00 00 00 00 00 00 01 50")},
        {"a master whose block reaches past the headers", lowered},
        {"the headers before the properties",
         good.substr(0, 16) + good.substr(good.find(FromHex("30 00 00 00")))},
        {"an unknown top-level tag", good.substr(0, 16) + "\x60" + good.substr(16)},
        {"a cell block after the last cell",
         good.substr(0, good.size() - 1) + FromHex("40 00 00 00 01 FF FF")},
        {"a negative pole width",
         patch("02 00 00 00 2B 00 00 00 11", "02 FF FF FF FF 00 00 00 11")},
        {"a title count below zero",
         patch("0E 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0F",
               "0E FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 0F")},
        {"no properties or headers", std::string("TABULON\x10\x07"
                                                 "2.5.0.0\xFF",
                                                 17)},
        {"a length text that is no number", patch("05 05 32 31 30 2E 30", "05 05 32 31 30 2C 30")},
        {"a picture that is no bitmap", patch("42 4D", "43 4D")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), "failed");
        ExpectWhole();
    }
}

// Settings no member can set are damage; the read keeps the setting it
// refused at what it was (a print zoom of 0 would divide every page).
TEST_F(Damaged, SettingsNoMemberCanSetFail) {
    const std::string good = Sample();
    // Replaces a sub-record of block 0x20 (at 16), its length made good.
    auto patch = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        const std::string a = FromHex(from), b = FromHex(to);
        const size_t at = s.find(a);
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos) return s;
        s.replace(at, a.size(), b);
        // The block's tag is at 16, after the 16 bytes of the stream's header, and its length at
        // 17 to 20. Turning the margin "20.0" into "-20.0" adds one byte, so the length grows by
        // one. Without this the length would be the damage found.
        s.replace(17, 4,
                  WriteBigEndian(4, ReadBigEndian(s.substr(17, 4)) + int32_t(b.size()) -
                                        int32_t(a.size())));
        return s;
    };
    // Numbers are in hex and lengths are text: 00 64 is a zoom of 100 percent, 07 D0 is 2000, 08
    // 00 is 2048, and the margins with "+" are "+-5" and "++5".
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"a print zoom of 0", patch("0F 00 64", "0F 00 00")},
        {"no copies", patch("07 00 01", "07 00 00")},
        {"a negative margin", patch("09 04 32 30 2E 30", "09 05 2D 32 30 2E 30")},
        {"a negative margin after a \"+\"", patch("09 04 32 30 2E 30", "09 03 2B 2D 35")},
        {"a margin of two \"+\"", patch("09 04 32 30 2E 30", "09 03 2B 2B 35")},
        {"a width past the longest length",
         patch("05 05 32 31 30 2E 30", "05 0C 32 31 34 37 34 38 33 36 34 38 2E 30")},
        {"a page break below 0", patch("16 00 00 00 00", "16 00 00 00 01 FF FF FF FF")},
        {"a page font of size 0", patch("30 04 CB CE CC E5 00 09", "30 04 CB CE CC E5 00 00")},
        {"a report font of size 2000", patch("1E 04 CB CE CC E5 00 0C", "1E 04 CB CE CC E5 07 D0")},
        {"new rows higher than a row can be", patch("1F 00 50 00 13", "1F 00 50 08 00")},
        {"a negative paper code", patch("1B 00 00 00 09", "1B FF FF FF FF")},
        {"a negative bin", patch("20 00 00 01 00", "20 80 00 01 00")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Load(c.bytes), "failed");
        // Load has already checked the grid and the marks. These two are settings that the first
        // cases try to set to 0.
        EXPECT_EQ(r.Print.PrintZoom, 1.0);
        EXPECT_EQ(r.Print.PrintCopies, 1);
        ExpectWhole();
    }
    // Lengths at their bounds, and the header font's "" and 0 that the six
    // fonts replace, read.
    for (const std::string& bytes :
         {patch("09 04 32 30 2E 30", "09 03 30 2E 30"),
          patch("05 05 32 31 30 2E 30", "05 0B 32 31 34 37 34 38 33 36 34 2E 37")}) {
        // The bounds are "0.0" and "214748364.7". The latter is 2147483647 tenths, the largest
        // 32-bit number.
        EXPECT_EQ(Load(bytes), "read");
        ExpectWhole();
    }
    // A length with a leading "+", as the print setup dialog once stored
    // them, reads without it.
    ASSERT_EQ(Load(patch("09 04 32 30 2E 30", "09 04 2B 32 31 30")), "read");
    // The text is kept without its "+", and the pixel value and the tenths below must agree with
    // it: 210 gives 2100 tenths.
    EXPECT_EQ(r.Print.LeftMargin, "210");
    EXPECT_EQ(r.Print.LeftMarginPx, MmTextToPx("210"));
    int32_t tenths = 0;
    ASSERT_EQ(t.itf().get_LeftMargin(tenths), S_OK);
    EXPECT_EQ(tenths, 2100);
    // A direction Enter does not take leaves EnterTo.
    EXPECT_EQ(Load(patch("14 01", "14 07")), "read");
    EXPECT_EQ(r.EnterTo, 1);
}

}  // namespace
}  // namespace tabulon
