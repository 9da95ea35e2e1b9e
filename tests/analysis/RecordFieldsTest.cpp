// The outputs a field table drives: a JSON object on one line, nested by
// group, and a CSV line under its header; and a photo's report made from its
// bytes in memory, as from its file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CameraModels.h"
#include "MemoryPhotoSource.h"
#include "PhotoFileStart.h"
#include "PhotoReportFields.h"
#include "PhotoStart.h"
#include "RecordFields.h"

namespace {

// A record whose every field is its own value: the table below reads it.
struct Values {
    // Null by default, so a case written with {} tests a record whose fields are all absent. The
    // order here is the order in which the cases list their values.
    FieldValue first = FieldValue::Null();
    FieldValue groupedA = FieldValue::Null();
    FieldValue groupedB = FieldValue::Null();
    FieldValue last = FieldValue::Null();
};

// Builds a new value of the same kind through that kind's factory, so that the getters below can
// return by value while the record stays const. The kind must survive, since it decides the
// escaping: the same byte 0xFF is written differently as Text and as FileName.
FieldValue Copy(const FieldValue& value) {
    switch (value.kind()) {
        case FieldValue::Kind::Null:
            return FieldValue::Null();
        case FieldValue::Kind::Omitted:
            return FieldValue::Omitted();
        case FieldValue::Kind::OwnText:
            return FieldValue::OwnText(value.text());
        case FieldValue::Kind::Text:
            return FieldValue::Text(value.text());
        case FieldValue::Kind::FileName:
            return FieldValue::FileName(value.text());
        case FieldValue::Kind::Number:
            return FieldValue::Number(value.number());
        case FieldValue::Kind::Decimal:
            return FieldValue::Decimal(std::string(value.text()));
        case FieldValue::Kind::FileNameList:
            return FieldValue::FileNameList(value.names());
    }
    // Reached only by a kind that has no case above. A new kind needs its own case, or its values
    // would come out as null.
    return FieldValue::Null();
}

// The part before the dot names the nested JSON object, and the two group fields stand side by
// side so that they share one. CSV has no nesting and keeps the whole dotted name as its column
// title.
constexpr Field<Values> kFieldArray[] = {
    {"first", [](const Values& v) { return Copy(v.first); }},
    {"group.a", [](const Values& v) { return Copy(v.groupedA); }},
    {"group.b", [](const Values& v) { return Copy(v.groupedB); }},
    {"last", [](const Values& v) { return Copy(v.last); }},
};

constexpr std::span<const Field<Values>> kFields = kFieldArray;

const std::vector<std::string> kPaths = {"a,b", "caf\xC3\xA9\x1B\xFF"};
// Texts longer than the room a cell is escaped in on the stack.
const std::string kLongText = std::string(70, 'x') + ",\x07";
const std::string kLongName = "=" + std::string(70, 'y') + "\xFF";

// The expected texts leave out the line ends, which the loop adds: a line feed for JSON, a
// carriage return and line feed for CSV.
struct Case {
    const char* what;
    Values values;
    const char* json;
    const char* csv;
};

TEST(RecordFields, JsonAndCsvFollowTheTable) {
    const Case cases[] = {
        {"all absent", {}, R"({"first":null,"group":{"a":null,"b":null},"last":null})", ",,,"},
        {"each kind",
         {FieldValue::OwnText("D70"), FieldValue::Number(-42), FieldValue::Decimal("12.5"),
          FieldValue::FileNameList(kPaths)},
         R"({"first":"D70","group":{"a":-42,"b":12.5},"last":["a,b","café\u001b\udcff"]})",
         "D70,-42,12.5,\"a,b\ncaf\xC3\xA9\\u001b\\xff\""},
        {"outside texts escaped as in plain output, then quoted when they must",
         {FieldValue::Text("say \"hi\"\x07\xFF"), FieldValue::FileName("\xFF\\.jpg"),
          FieldValue::MadeText(std::string("x\r\ny")), FieldValue::Text("plain")},
         R"({"first":"say \"hi\"\u0007�","group":{"a":"\udcff\\.jpg","b":"x\u000d\u000ay"},"last":"plain"})",
         "\"say \"\"hi\"\"\\u0007\xEF\xBF\xBD\",\\xff\\\\.jpg,x\\u000d\\u000ay,plain"},
        {"outside texts that begin like a formula, not the program's own",
         {FieldValue::Text("=1+1"), FieldValue::FileName("@x,y"), FieldValue::OwnText("-2"),
          FieldValue::Text("\t+A")},
         R"({"first":"=1+1","group":{"a":"@x,y","b":"-2"},"last":"\u0009+A"})",
         "'=1+1,\"'@x,y\",-2,\\u0009+A"},
        {"outside texts empty or a lone sign",
         {FieldValue::Text(""), FieldValue::Text("-"), FieldValue::FileName("+"),
          FieldValue::Text("a=b")},
         R"({"first":"","group":{"a":"-","b":"+"},"last":"a=b"})",
         ",'-,'+,a=b"},
        {"omitted first and last",
         {FieldValue::Omitted(), FieldValue::Number(1), FieldValue::Number(2),
          FieldValue::Omitted()},
         R"({"group":{"a":1,"b":2}})",
         ",1,2,"},
        {"a group wholly omitted",
         {FieldValue::Number(1), FieldValue::Omitted(), FieldValue::Omitted(),
          FieldValue::Number(2)},
         R"({"first":1,"last":2})",
         "1,,,2"},
        {"long outside texts",
         {FieldValue::Text(kLongText), FieldValue::FileName(kLongName), FieldValue::Text("-"),
          FieldValue::OwnText("=")},
         "{\"first\":\""
         "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,\\u0007\","
         "\"group\":{\"a\":\"="
         "yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\\udcff\","
         "\"b\":\"-\"},\"last\":\"=\"}",
         "\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx,\\u0007\","
         "'=yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy\\xff,'-,="},
        {"a group that opens the object and one that ends it",
         {FieldValue::Omitted(), FieldValue::Number(1), FieldValue::Omitted(),
          FieldValue::Omitted()},
         R"({"group":{"a":1}})",
         ",1,,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string json = "before\n";
        AppendJsonRecord(json, kFields, c.values);
        EXPECT_EQ(json, std::string("before\n") + c.json + "\n");
        // The same table written as the photo lines are, its fields and
        // groups known where it is written.
        std::string known = "before\n";
        AppendJsonRecordOf<kFieldArray>(known, c.values);
        EXPECT_EQ(known, json);
        std::string csv;
        AppendCsvRecord(csv, kFields, c.values);
        EXPECT_EQ(csv, std::string(c.csv) + "\r\n");
    }
    std::string header;
    AppendCsvHeader(header, kFields);
    EXPECT_EQ(header, "first,group.a,group.b,last\r\n");
}

// Gives the whole report as one string, so that two reports can be compared in every field the
// JSON shows, and a mismatch prints both.
std::string JsonOf(std::string_view path, const PhotoFileReport& photo) {
    std::string json;
    AppendJsonReport(json, path, photo);
    return json;
}

struct TestPhoto {
    std::string path;
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> BytesOf(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Every photo of the test data, whole.
std::vector<TestPhoto> TestPhotos() {
    std::vector<TestPhoto> photos;
    for (const auto& entry : std::filesystem::directory_iterator(OBTURON3_PHOTO_FIXTURES)) {
        if (entry.path().extension() == ".md") continue;
        photos.push_back({entry.path().string(), BytesOf(entry.path())});
    }
    return photos;
}

// The web page reads a photo from memory: every photo of the test data, some
// of them with their EXIF past the first block, reports the same from its
// bytes as from its file, whole or cut short.
TEST(PhotoReportBytes, ReportTheSameAsTheFile) {
    int photos = 0;
    for (const auto& [path, bytes] : TestPhotos()) {
        SCOPED_TRACE(path);
        for (const std::int32_t model : {kNoCameraModel, kCameraD70}) {
            const PhotoFileReport fromFile = ReportPhotoFile(path.c_str(), model);
            EXPECT_EQ(JsonOf(path, ReportPhotoBytes(bytes, model)), JsonOf(path, fromFile));
        }
        const std::span<const std::uint8_t> start(bytes.data(),
                                                  std::min<std::size_t>(100, bytes.size()));
        EXPECT_NE(ReportPhotoBytes(start, kNoCameraModel).outcome,
                  PhotoFileReport::Outcome::Unreadable);
        ++photos;
    }
    EXPECT_GE(photos, 20);
}

// The window reads a photo's start once and makes its record at each paint,
// with the model chosen then: the report tool's record for that model. Before
// a model is chosen it holds no rule reading, where the report takes the
// rule of the model the photo's EXIF names.
TEST(PhotoReportStart, TheWindowsRecordIsTheReportsForTheModelChosen) {
    for (const auto& [path, bytes] : TestPhotos()) {
        SCOPED_TRACE(path);
        MemoryPhotoSource source(bytes);
        const PhotoStart start = ReadPhotoStart(source);
        for (const CameraModel& model : CameraModels()) {
            EXPECT_EQ(
                JsonOf(path, ReportPhotoStart(start.buffer, start.length, start.exif, model.code)),
                JsonOf(path, ReportPhotoBytes(bytes, model.code)))
                << model.shortName;
        }
        const PhotoFileReport unchosen =
            ReportPhotoStart(start.buffer, start.length, start.exif, kNoCameraModel);
        EXPECT_EQ(unchosen.modelCode, kNoCameraModel);
        EXPECT_TRUE(unchosen.report.countHexText.empty());
    }
    // The D70's photo names its model: the report reads it by the D70's rule.
    const std::filesystem::path d70 =
        std::filesystem::path(OBTURON3_PHOTO_FIXTURES) / "nikon-d70-small.jpg";
    EXPECT_EQ(ReportPhotoBytes(BytesOf(d70), kNoCameraModel).modelCode, kCameraD70);
}

TEST(PhotoReportBytes, AFailedReadIsUnreadableWithItsMessage) {
    // The true argument makes the source fail although it holds 5000 bytes, so the error must come
    // from the read and not from a lack of data.
    const std::vector<std::uint8_t> bytes(5000, 0xFF);
    MemoryPhotoSource failing(bytes, true);
    const PhotoFileReport photo = ReportPhoto(failing, kCameraD70);
    EXPECT_EQ(photo.outcome, PhotoFileReport::Outcome::Unreadable);
    EXPECT_EQ(photo.error, EIO);
    // Only the end of the line is compared: the fields that depend on a count are null, and the
    // error text comes last. The file name in the message is the path given to JsonOf, since the
    // source in memory has none.
    EXPECT_TRUE(JsonOf("p.jpg", photo)
                    .ends_with(R"("check":"unverified","ratedShutterCycles":null,)"
                               R"("ratedShutterSource":null,"wearPercent":null,)"
                               R"("error":"Impossible de lire p.jpg : )"
                               R"(Erreur d'entrée/sortie."})"
                               "\n"));
}

}  // namespace
