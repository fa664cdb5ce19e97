/*
 * Holds a complete quiz bank as one JSON text compiled into the program: genres, user-made sets,
 * and questions in Japanese and English. BuzzerQuizQuestionBank::BuiltIn passes the text to the
 * bank's constructor, which parses it on first use. Questions point to a genre through genre_id
 * and sets point to questions through question_ids, so a changed id has to be carried through to
 * the entries that refer to it. The compiler checks none of this: a question the constructor
 * cannot accept is left out without a message, and a JSON syntax error leaves the whole bank
 * empty.
 */
#include "devtools/server/buzzer_quiz/BuzzerQuizQuestionBank.h"

namespace devserver::buzzer_quiz {

// The questions the local server plays. Every answer character is among its candidates; a
// question's candidates mix the answer's characters with look-alikes.
std::string_view BuiltInBankJson() {
  // The literal lives as long as the program, so the returned view stays valid. One candidate may
  // be picked several times, so a repeated character needs listing just once: 1440 from 1234567890
  // is the picks 0, 3, 3, 9. Width matters too: questions 33 and 34 use full-width digits in both
  // answer and candidates, because a half-width 4 is another code point. Set 102 has five
  // questions, so a game of 5 fits and one of 10 is refused, while genre 3, with nine of its own,
  // is filled up from the other genres.
  return R"json({
"genres": [
  {"id": 1, "title": "いろいろクイズ"},
  {"id": 2, "title": "English trivia"},
  {"id": 3, "title": "数字クイズ"}
],
"user_quizzes": [
  {"id": 101, "title": "パーティーミックス", "question_ids": [1, 2, 3, 4, 5, 16, 17, 18, 19, 20, 26, 27]},
  {"id": 102, "title": "ちょっとだけ", "question_ids": [6, 7, 8, 21, 22]}
],
"questions": [
  {"id": 1, "genre_id": 1, "question_text": "日本で一番高い山はどこでしょう？", "answer_text": "ふじさん", "answer_group": "ふじさんやまかわ"},
  {"id": 2, "genre_id": 1, "question_text": "日本の首都はどこでしょう？", "answer_text": "とうきょう", "answer_group": "とうきょおやこ"},
  {"id": 3, "genre_id": 1, "question_text": "白と黒の体で、竹や笹を食べる動物は何でしょう？", "answer_text": "ぱんだ", "answer_group": "ぱんだばくさる"},
  {"id": 4, "genre_id": 1, "question_text": "七夕で短冊を飾る植物は何でしょう？", "answer_text": "ささ", "answer_group": "ささきまつたけ"},
  {"id": 5, "genre_id": 1, "question_text": "寿司のネタで「トロ」はどの魚の部位でしょう？", "answer_text": "まぐろ", "answer_group": "まぐろさばいか"},
  {"id": 6, "genre_id": 1, "question_text": "虹の色は日本では一般に何色とされるでしょう？漢字一字で答えてください。", "answer_text": "七", "answer_group": "五六七八九十"},
  {"id": 7, "genre_id": 1, "question_text": "「春はあけぼの」で始まる随筆は何でしょう？", "answer_text": "まくらのそうし", "answer_group": "まくらのそうしけ"},
  {"id": 8, "genre_id": 1, "question_text": "北海道の県庁所在地にあたる道庁所在地はどこでしょう？", "answer_text": "さっぽろ", "answer_group": "さっぽろはこだて"},
  {"id": 9, "genre_id": 1, "question_text": "お正月に飾る、松と竹で作る飾りは何でしょう？", "answer_text": "かどまつ", "answer_group": "かどまつしめな"},
  {"id": 10, "genre_id": 1, "question_text": "日本の国鳥は何でしょう？", "answer_text": "きじ", "answer_group": "きじつるはと"},
  {"id": 11, "genre_id": 1, "question_text": "カエルの子どもは何と呼ばれるでしょう？", "answer_text": "おたまじゃくし", "answer_group": "おたまじゃくしや"},
  {"id": 12, "genre_id": 1, "question_text": "東京スカイツリーがあるのは東京都の何区でしょう？漢字で答えてください。", "answer_text": "墨田", "answer_group": "墨田台東江川"},
  {"id": 13, "genre_id": 1, "question_text": "一年で昼が最も長い日を何と呼ぶでしょう？", "answer_text": "げし", "answer_group": "げしとうじ"},
  {"id": 14, "genre_id": 1, "question_text": "日本でいちばん大きな湖は何湖でしょう？", "answer_text": "びわこ", "answer_group": "びわこすいはま"},
  {"id": 15, "genre_id": 1, "question_text": "「猫に小判」と似た意味の、豚に何をあげることわざがあるでしょう？", "answer_text": "しんじゅ", "answer_group": "しんじゅほうせき"},
  {"id": 16, "genre_id": 2, "question_text": "What is the largest planet in our solar system?", "answer_text": "JUPITER", "answer_group": "JUPITERSAN"},
  {"id": 17, "genre_id": 2, "question_text": "Which animal is known as the king of the jungle?", "answer_text": "LION", "answer_group": "LIONTGERS"},
  {"id": 18, "genre_id": 2, "question_text": "What colour do you get by mixing blue and yellow?", "answer_text": "GREEN", "answer_group": "GREINBLUM"},
  {"id": 19, "genre_id": 2, "question_text": "Which ocean lies between Africa and Australia?", "answer_text": "INDIAN", "answer_group": "INDAPCFOT"},
  {"id": 20, "genre_id": 2, "question_text": "What is the frozen form of water called?", "answer_text": "ICE", "answer_group": "ICESNOW"},
  {"id": 21, "genre_id": 2, "question_text": "Which instrument has 88 keys?", "answer_text": "PIANO", "answer_group": "PIANOGTRU"},
  {"id": 22, "genre_id": 2, "question_text": "What is the capital city of France?", "answer_text": "PARIS", "answer_group": "PARISLYON"},
  {"id": 23, "genre_id": 2, "question_text": "Which gas do plants take in from the air to make their food?", "answer_text": "CO2", "answer_group": "CO2HNX3"},
  {"id": 24, "genre_id": 2, "question_text": "How do you say thank you in Japanese? Answer in kana.", "answer_text": "ありがとう", "answer_group": "ありがとうござ"},
  {"id": 25, "genre_id": 2, "question_text": "Which bird is a symbol of peace?", "answer_text": "DOVE", "answer_group": "DOVECRWN"},
  {"id": 26, "genre_id": 3, "question_text": "1年は何日でしょう？（うるう年ではない年）", "answer_text": "365", "answer_group": "1234567890"},
  {"id": 27, "genre_id": 3, "question_text": "How many legs does a spider have?", "answer_text": "8", "answer_group": "1234567890"},
  {"id": 28, "genre_id": 3, "question_text": "東京オリンピックが最初に開かれたのは西暦何年でしょう？", "answer_text": "1964", "answer_group": "1234567890"},
  {"id": 29, "genre_id": 3, "question_text": "How many minutes are there in a day?", "answer_text": "1440", "answer_group": "1234567890"},
  {"id": 30, "genre_id": 3, "question_text": "サッカーの1チームは試合中、何人でプレーするでしょう？", "answer_text": "11", "answer_group": "1234567890"},
  {"id": 31, "genre_id": 3, "question_text": "How many sides does a hexagon have?", "answer_text": "6", "answer_group": "1234567890"},
  {"id": 32, "genre_id": 3, "question_text": "水が沸騰する温度は、1気圧で何度でしょう？", "answer_text": "100", "answer_group": "1234567890"},
  {"id": 33, "genre_id": 3, "question_text": "What is 12 times 12?", "answer_text": "１４４", "answer_group": "１２３４５６７８９０"},
  {"id": 34, "genre_id": 3, "question_text": "日本の都道府県はいくつあるでしょう？", "answer_text": "４７", "answer_group": "１２３４５６７８９０"}
]
})json";
}

}  // namespace devserver::buzzer_quiz
