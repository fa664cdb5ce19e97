/*
 * Pins the wire formats of the whiteboard: the four-number pen sample, the object that carries a
 * list of them, the mapping from a push's channel and event type to a kind, and the picture
 * snapshot sent as JSON. The tests work on plain values, with no world or server. Malformed input
 * has to end in an unset list, the None kind or a null result, so a caller can tell it from data
 * that was read.
 */
#include <gtest/gtest.h>

#include "engine/Base64.h"
#include "server/whiteboard/Constants.h"
#include "server/whiteboard/WBPixelData.h"
#include "server/whiteboard/WBUnifyTextureData.h"

using whiteboard::Constants;
using whiteboard::WBPixelData;
using whiteboard::WBPixelDataArray;
using whiteboard::WBUnifyTextureData;

TEST(WBPixelData, APenUpInBlackThinIsFourNumbers) {
  // The order is x, y, colour, thickness. Black goes out as 4 and Thin as 0, so renumbering either
  // enum breaks these strings.
  EXPECT_EQ((WBPixelData{-1, -1, Constants::ColorType::Black, Constants::ThicknessType::Thin})
                .ToCompactJson(),
            "[-1,-1,4,0]");
  EXPECT_EQ((WBPixelData{10, 20, Constants::ColorType::Black, Constants::ThicknessType::Thin})
                .ToCompactJson(),
            "[10,20,4,0]");
}

TEST(WBPixelDataArray, ReadsTheDataArrayAndLeavesItUnsetWithoutOne) {
  auto one = WBPixelDataArray::FromCompactJson(R"({"data":[[10,20,4,0]]})");
  ASSERT_TRUE(one.data);
  ASSERT_EQ(one.data->size(), 1u);
  EXPECT_EQ(one.data->front(),
            (WBPixelData{10, 20, Constants::ColorType::Black, Constants::ThicknessType::Thin}));
  EXPECT_FALSE(WBPixelDataArray::FromCompactJson(R"({"other":[]})").data);
  // The text inside the string looks like a sample, but only a real JSON array sets the list.
  EXPECT_FALSE(WBPixelDataArray::FromCompactJson(R"({"data":"[1,2,3,4]"})").data);
  EXPECT_FALSE(WBPixelDataArray::FromCompactJson("not json").data);
  // Elements that are not four integers are skipped, the rest kept in order.
  auto mixed = WBPixelDataArray::FromCompactJson(
      R"({"data":[[1,2,3],[1,2,1,1],"x",[1.5,2,3,4],[9999999999,0,0,0],[3,4,5,3]]})");
  ASSERT_TRUE(mixed.data);
  // Kept are [1,2,1,1] and [3,4,5,3]. The others have three numbers, are a string, hold the
  // fraction 1.5, or hold 9999999999, which is beyond a 32-bit int.
  ASSERT_EQ(mixed.data->size(), 2u);
  EXPECT_EQ(mixed.data->back().x, 3);
  EXPECT_EQ(mixed.data->back().tt, Constants::ThicknessType::VeryThick);
}

TEST(WBConstants, ChannelsAndEventTypesMapToTheirKinds) {
  using T = Constants::NetworkDataType;
  const auto event = [](const char* type) {
    return nlohmann::json{{"whiteboard_event", {{"type", type}}}};
  };
  EXPECT_EQ(Constants::GetNetworkDataType("WhiteboardEvent", event("WhiteboardEvent::Add")),
            T::PixelData);
  EXPECT_EQ(Constants::GetNetworkDataType("WhiteboardEvent", event("WhiteboardEvent::Clear")),
            T::ClearPicture);
  EXPECT_EQ(Constants::GetNetworkDataType("WhiteboardEvent", event("WhiteboardEvent::Undo")),
            T::UndoPicture);
  EXPECT_EQ(Constants::GetNetworkDataType("WhiteboardEvent", event("WhiteboardEvent::Unify")),
            T::Unify);
  EXPECT_EQ(Constants::GetNetworkDataType("WhiteboardEvent", event("Other")), T::None);
  // A payload that is not an object must give None, not a JSON type error.
  EXPECT_EQ(Constants::GetNetworkDataType("WhiteboardEvent", nlohmann::json::array()), T::None);
  EXPECT_EQ(Constants::GetNetworkDataType("WhiteboardUnifyRequest", {}), T::UnifyRequest);
  EXPECT_EQ(Constants::GetNetworkDataType("Other", event("WhiteboardEvent::Add")), T::None);
}

TEST(WBUnifyTextureData, ASnapshotDecodesBackToItsPixelsAtThePngSize) {
  const int w = 7, h = 5;
  std::vector<engine::Color> colours;
  // Red reaches 34 * 7 = 238, still within a byte, so no two pixels are alike and a flipped or
  // shifted picture would show.
  for (int i = 0; i < w * h; ++i)
    colours.push_back(engine::Color::FromRGBA8(static_cast<uint8_t>(i * 7), 40,
                                               static_cast<uint8_t>(255 - i), 255));
  WBUnifyTextureData codec;
  ASSERT_TRUE(codec.ToJson(w, h, colours));
  const std::string& text = codec.GetString();
  EXPECT_EQ(text.rfind("{\"width\":7, \"height\":5,\"data\":\"", 0), 0u) << text;
  EXPECT_EQ(text.back(), '}');
  WBUnifyTextureData reader;
  const auto* pixels = reader.FromJson(text);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(reader.Width(), w);
  EXPECT_EQ(reader.Height(), h);
  EXPECT_TRUE(*pixels == colours);
  // The picture's own size wins over the record's numbers.
  std::string lying = text;
  // The first 7 in the text is the width's digit, because the header comes before the picture
  // data.
  lying.replace(lying.find("7"), 1, "9");
  ASSERT_TRUE(reader.FromJson(lying));
  EXPECT_EQ(reader.Width(), w);
}

TEST(WBUnifyTextureData, UnreadableSnapshotsGiveNothing) {
  WBUnifyTextureData reader;
  const std::string jpegLike = engine::base64::Encode(std::vector<uint8_t>{0xff, 0xd8, 0xff, 0xe0});
  // The cases fail at different steps: parsing the JSON, finding an object, decoding the base64,
  // and reading the picture.
  for (const std::string& text :
       {std::string(), std::string("{"), std::string(R"({"width":1, "height":1,"data":"@@@@"})"),
        std::string(R"({"width":1, "height":1,"data":"Zm9v"})"),
        R"({"width":1, "height":1,"data":")" + jpegLike + "\"}", std::string("[1,2]")})
    EXPECT_FALSE(reader.FromJson(text)) << text;
}
