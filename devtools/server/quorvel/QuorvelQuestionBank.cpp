/*
 * Keeps a fixed table of questions in Japanese and English and turns it into one JSON array on
 * first use. An id is not written in the table but comes from a row's position, counted from 1, so
 * the order of the rows is part of the data.
 */
#include "devtools/server/quorvel/QuorvelQuestionBank.h"

#include <utility>

namespace devserver::quorvel {

namespace {

// Add new rows at the end: one put in the middle shifts the id of every row after it, and a client
// holding the earlier list would show the wrong text for a question_id. QuorvelRules::Master
// leaves the list out when the client's version equals kVersion, so a changed table reaches such
// clients only with a new kVersion.
const std::pair<const char*, const char*> kQuestions[] = {
    {"無人島で一番長く生き残りそうなのは？", "Who would survive longest on a desert island?"},
    {"一番早起きしそうなのは？", "Who is most likely to be up first in the morning?"},
    {"宝くじが当たったら全部使ってしまいそうなのは？",
     "Who would spend a lottery win all at once?"},
    {"一番方向音痴なのは？", "Who is most likely to get lost?"},
    {"将来有名人になりそうなのは？", "Who is most likely to become famous?"},
    {"ゾンビ映画で最後まで生き残りそうなのは？", "Who would make it to the end of a zombie film?"},
    {"一番料理が上手そうなのは？", "Who is the best cook?"},
    {"カラオケで一番盛り上げてくれそうなのは？", "Who livens up karaoke the most?"},
    {"一番秘密を守れそうなのは？", "Who is best at keeping a secret?"},
    {"寝坊して遅刻しそうなのは？", "Who is most likely to oversleep and be late?"},
    {"一番涙もろいのは？", "Who cries most easily at films?"},
    {"旅行の計画を全部立ててくれそうなのは？", "Who would plan the whole trip for everyone?"},
    {"一番の甘党は？", "Who has the sweetest tooth?"},
    {"突然海外に移住しそうなのは？", "Who is most likely to move abroad on a whim?"},
    {"一番ゲームが強そうなのは？", "Who is the best at video games?"},
    {"困ったときに一番頼りになるのは？", "Who would you call first in a crisis?"},
    {"一番おしゃれなのは？", "Who is the most stylish?"},
    {"一番迷わずに決断できそうなのは？", "Who makes decisions the fastest?"},
    {"スマホを一番よくなくしそうなのは？", "Who is most likely to lose their phone?"},
    {"お化け屋敷で一番叫びそうなのは？", "Who would scream loudest in a haunted house?"},
    {"一番動物に好かれそうなのは？", "Who do animals love the most?"},
    {"100歳まで元気に生きそうなのは？", "Who will still be full of energy at a hundred?"},
    {"一番サプライズが得意そうなのは？", "Who is best at planning surprises?"},
    {"一番の聞き上手は？", "Who is the best listener?"},
    {"クイズ番組で優勝しそうなのは？", "Who would win a TV quiz show?"},
    {"一番買い物が長そうなのは？", "Who takes the longest when shopping?"},
    {"一番運動神経が良さそうなのは？", "Who is the most athletic?"},
    {"締め切りギリギリまで何もしなさそうなのは？", "Who leaves everything until the last minute?"},
    {"一番面白い話をしてくれそうなのは？", "Who tells the funniest stories?"},
    {"一番たくさん食べそうなのは？", "Who could eat the most at a buffet?"},
    {"キャンプで一番活躍しそうなのは？", "Who would be the most useful on a camping trip?"},
    {"一番先に結婚しそうなのは？", "Who is most likely to get married first?"},
    {"一番写真を撮るのが上手そうなのは？", "Who takes the best photos?"},
    {"一番優しいのは？", "Who is the kindest?"},
    {"宇宙旅行に真っ先に申し込みそうなのは？", "Who would sign up first for a trip to space?"},
};

}  // namespace

const nlohmann::json& QuorvelQuestionBank::Questions() {
  // Built once, at the first call, and kept until the program ends, so callers may hold on to the
  // reference.
  static const nlohmann::json questions = [] {
    nlohmann::json list = nlohmann::json::array();
    int id = 0;
    // The increment comes before the use, which makes the first id 1. The library reads a braced
    // list of pairs that each begin with a string as an object, so both levels become objects and
    // not arrays.
    for (const auto& [ja, en] : kQuestions)
      list.push_back({{"id", ++id}, {"text", {{"ja", ja}, {"en", en}}}});
    return list;
  }();
  return questions;
}

}  // namespace devserver::quorvel
