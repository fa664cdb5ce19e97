/*
 * A fixed bilingual table of genres and their talk topics is turned into the JSON object that
 * ZorbekRules::Master sends to a client whose version differs from the current one. Build walks
 * the table once and fills two flat lists, one of genres and one of themes, tied together by the
 * genre's id. The table is constant and Build keeps no state between calls, so the theme ids
 * depend on nothing but the order of the rows.
 */
#include "devtools/server/zorbek/ZorbekMaster.h"

namespace devserver::zorbek {

namespace {
// One string in both served languages. The pointers refer to string literals, so copying a Text is
// cheap and nothing has to be freed.
struct Text {
  const char* ja;
  const char* en;
};
struct Genre {
  int id;
  Text title;
  // Each genre needs exactly sixteen themes: a seventeenth does not compile, while a missing one
  // leaves null pointers that Build would still hand to the JSON strings.
  Text themes[16];
};

// Id 1 is taken by ZorbekMaster::kRandomGenreId, so the rows here start at 2. Theme ids are
// counted from the order of the rows, so inserting or moving a row renumbers the themes after it;
// replacing a text in place keeps its id.
const Genre kGenres[] = {
    {2,
     {"思い出", "Memories"},
     {{"子どもの頃の一番の宝物", "Your greatest treasure as a child"},
      {"今でも覚えている先生の一言", "Something a teacher said that you still remember"},
      {"人生で一番笑った日", "The day you laughed the hardest"},
      {"忘れられない旅行", "A trip you will never forget"},
      {"初めてのアルバイト", "Your very first job"},
      {"学生時代の一番の失敗", "Your biggest blunder at school"},
      {"小さい頃の夢", "What you wanted to be as a child"},
      {"最近あったちょっといい話", "Something nice that happened to you lately"},
      {"一番怒られた思い出", "The time you got told off the most"},
      {"初めて買った CD や本", "The first CD or book you ever bought"},
      {"夏休みの一番の思い出", "Your best summer holiday memory"},
      {"迷子になった話", "The time you got lost"},
      {"今だから言える秘密", "A secret you can finally tell"},
      {"一番がんばったこと", "The thing you worked hardest at"},
      {"忘れられない誕生日", "A birthday you will never forget"},
      {"昔ハマっていた遊び", "A game you were hooked on long ago"}}},
    {3,
     {"好きなもの", "Favourites"},
     {{"無人島に一つだけ持っていくもの", "The one thing you would take to a desert island"},
      {"最後の晩餐に食べたいもの", "What you would eat as your last meal"},
      {"一番好きな映画", "Your favourite film"},
      {"何度でも聴ける曲", "A song you could listen to forever"},
      {"好きな季節とその理由", "Your favourite season, and why"},
      {"おすすめのお店", "A shop or restaurant you recommend"},
      {"最近ハマっているもの", "What you are into these days"},
      {"好きなおにぎりの具", "Your favourite rice-ball filling"},
      {"休日の理想の過ごし方", "Your ideal day off"},
      {"好きな漫画やアニメ", "Your favourite manga or anime"},
      {"自分へのごほうび", "How you treat yourself"},
      {"好きな動物", "Your favourite animal"},
      {"一番好きなお菓子", "Your favourite snack"},
      {"好きな言葉", "A word or saying you love"},
      {"いつか行きたい場所", "A place you want to visit one day"},
      {"つい買ってしまうもの", "Something you can never resist buying"}}},
    {4,
     {"もしも", "What if"},
     {{"もしも一日だけ透明人間になれたら", "If you were invisible for a day"},
      {"もしも宝くじで一億円当たったら", "If you won a fortune in the lottery"},
      {"もしも動物になれるなら", "If you could become any animal"},
      {"もしも過去に戻れるなら", "If you could go back in time"},
      {"もしも魔法が一つ使えたら", "If you could use one magic spell"},
      {"もしも明日から休みが一か月あったら", "If you had a month off from tomorrow"},
      {"もしも有名人と一日入れ替われたら", "If you could swap lives with a celebrity for a day"},
      {"もしも宇宙に行けたら", "If you could go to space"},
      {"もしも自分の店を開くなら", "If you opened a shop of your own"},
      {"もしも生まれ変わったら", "If you were born again"},
      {"もしも一つだけ法律を作れたら", "If you could make one law"},
      {"もしも超能力が使えたら", "If you had a superpower"},
      {"もしも無人島で暮らすことになったら", "If you had to live on a desert island"},
      {"もしもロボットを一台もらえたら", "If you were given a robot"},
      {"もしも世界中どこにでも住めたら", "If you could live anywhere in the world"},
      {"もしも十年後の自分に会えたら", "If you could meet yourself ten years from now"}}},
    {5,
     {"恋バナ", "Love stories"},
     {{"初恋の話", "Your first love"},
      {"理想のデート", "Your ideal date"},
      {"好きなタイプ", "Your type"},
      {"ドキッとしたしぐさ", "A gesture that made your heart skip"},
      {"告白するならどこで", "Where you would confess your feelings"},
      {"もらってうれしかったプレゼント", "The best present you were ever given"},
      {"恋人にしてほしいこと", "Something you would like a partner to do"},
      {"失恋から立ち直る方法", "How you get over a broken heart"},
      {"一目ぼれしたことはある?", "Have you ever fallen in love at first sight?"},
      {"デートで行きたい場所", "Where you would like to go on a date"},
      {"好きな人に言われたい一言", "Words you would love to hear from your crush"},
      {"恋愛で失敗した話", "A romantic mishap"},
      {"理想のプロポーズ", "Your ideal proposal"},
      {"好きになるきっかけ", "What makes you fall for someone"},
      {"恋人とやってみたいこと", "Something you want to try with a partner"},
      {"忘れられないラブソング", "A love song you cannot forget"}}},
};
}  // namespace

nlohmann::json ZorbekMaster::Build(int version) {
  nlohmann::json genres = nlohmann::json::array();
  nlohmann::json themes = nlohmann::json::array();
  // The any-genre entry goes first and has no themes of its own: no theme carries its id as
  // genre_id.
  genres.push_back({{"id", kRandomGenreId}, {"title", {{"ja", "おまかせ"}, {"en", "Any"}}}});
  // The counter runs on across genres instead of restarting, which keeps theme ids unique in the
  // whole list. Genre 2 gets 1 to 16, genre 3 gets 17 to 32, and genre 5 ends at 64.
  int themeId = 0;
  for (const Genre& genre : kGenres) {
    genres.push_back(
        {{"id", genre.id}, {"title", {{"ja", genre.title.ja}, {"en", genre.title.en}}}});
    for (const Text& theme : genre.themes)
      themes.push_back({{"id", ++themeId},
                        {"genre_id", genre.id},
                        {"description", {{"ja", theme.ja}, {"en", theme.en}}}});
  }
  // The false flag tells this full answer from the short one in ZorbekRules::Master, which carries
  // the version and a true flag but no lists. Both lists are moved, as they are not needed
  // afterwards.
  return {{"version", version},
          {"not_modified", false},
          {"theme_data", std::move(themes)},
          {"genre_data", std::move(genres)}};
}

}  // namespace devserver::zorbek
