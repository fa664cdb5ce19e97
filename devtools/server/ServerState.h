#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devtools/server/ServerClock.h"

namespace devserver {

struct User {
  int id = 0;
  std::string name;
  std::string gender;
  std::string twitterId;
  std::string token;
  std::string deviceId;
  int connections = 0;  // open push sockets
};

struct ChatGroup {
  int id = 0;
  std::string type;  // "ChatGroup::Group" or "ChatGroup::Individual"
  std::string name;
  std::vector<int> userIds;
  std::vector<int> roomIds;
};

struct Room {
  int id = 0;
  int groupId = 0;
  std::string name;
  std::vector<int> userIds;     // users who joined the room, in join order
  std::vector<int> sessionIds;  // in creation order
};

struct SessionUser {
  int id = 0;
  int userId = 0;
  bool isOwner = false;
  bool isObserver = false;
  bool isDeleted = false;
};

struct CommandRecord {
  int userId = 0;
  std::string channel;
  nlohmann::json message;  // null when the command had none
};

struct MatchingRecord {
  int userId = 0;
  std::string kind;    // "preparation", "play" or "result"
  std::string result;  // "win", "lose" or "draw" for a result
};

struct Session {
  int id = 0;
  int roomId = 0;
  int groupId = 0;
  int appId = 0;
  int creatorId = 0;
  bool namesOthers = false;  // the creator named other members in it
  std::string appType;
  bool closed = false;
  std::vector<SessionUser> users;
  std::map<std::string, nlohmann::json> records;  // game family -> its record
  std::deque<CommandRecord> commands;
  std::deque<MatchingRecord> matching;
  std::size_t commandBytes = 0;          // the frame size of the kept command records
  std::deque<std::size_t> commandSizes;  // one per kept command
  // (game family, deadline name) -> when its rules are called back; see GameContext::SetDeadline.
  std::map<std::pair<std::string, std::string>, ServerClock::TimePoint> deadlines;

  const SessionUser* LiveEntryOf(int userId) const;
  SessionUser* LiveEntryOf(int userId);
  // Live members in session order; players only when playersOnly.
  std::vector<int> MemberIds(bool playersOnly = false) const;
  int OwnerUserId() const;  // 0 when no live owner
};

// Users, chat groups, rooms and sessions, in memory. Touched only on the server's thread.
class ServerState {
 public:
  // Issues a new user with a random token and device id (or the given ones).
  User& AddUser(std::string name, std::string token = {}, std::string deviceId = {});
  ChatGroup& AddGroup(std::string name, std::string type, std::vector<int> userIds);
  Room& AddRoom(int groupId, std::string name);

  User* FindUser(int id);
  const User* FindUser(int id) const;
  // Constant-time comparison per user, so a token cannot be guessed by timing.
  User* FindUserByToken(std::string_view token);
  ChatGroup* FindGroup(int id);
  Room* FindRoom(int id);
  Session* FindSession(int id);
  const std::map<int, User>& Users() const { return _users; }
  const std::map<int, ChatGroup>& Groups() const { return _groups; }
  const std::map<int, Room>& Rooms() const { return _rooms; }
  const std::map<int, Session>& Sessions() const { return _sessions; }

  static bool IsGroupMember(const ChatGroup& group, int userId);
  // Adds the user to the room's users once; true when newly added.
  bool JoinRoom(Room& room, int userId);
  bool LeaveRoom(Room& room, int userId);
  // The creator is the owner; the others follow in the given order, duplicates dropped.
  Session& CreateSession(Room& room, int creatorId, int appId, std::string appType,
                         const std::vector<int>& userIds);
  // A new live entry, or the existing one with its observer flag updated.
  SessionUser& JoinSession(Session& session, int userId, bool isObserver);
  // Open sessions of the room, newest first.
  std::vector<Session*> OpenSessions(const Room& room);
  // Open sessions in which the user has a live entry.
  std::vector<Session*> SessionsOf(int userId);
  // Open sessions that the user created naming other members.
  int OpenSessionsNamingOthers(int creatorId) const;

  // Each user's last matching result ("win", "lose", "draw"), across sessions.
  std::map<int, std::string>& LastMatchingResults() { return _lastMatchingResults; }

  static std::string RandomHex(std::size_t bytes);

  ServerClock& Clock() { return _clock; }
  const ServerClock& Clock() const { return _clock; }

 private:
  ServerClock _clock;
  std::map<int, User> _users;
  std::map<int, ChatGroup> _groups;
  std::map<int, Room> _rooms;
  std::map<int, Session> _sessions;
  std::map<int, std::string> _lastMatchingResults;
  int _nextUserId = 1;
  int _nextGroupId = 1;
  int _nextRoomId = 1;
  int _nextSessionId = 1;
  int _nextSessionUserId = 1;
};

}  // namespace devserver
