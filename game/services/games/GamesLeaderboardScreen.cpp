/*
 * Lists the scores of one leaderboard for a chosen span and collection. A choice leads to Refresh,
 * which hides the rows, raises query_ and asks the client for scores; Fill then writes the rows
 * and asks for the players' profiles, and OnUpdate puts in the pictures as they arrive. The
 * answers come on later frames, so each callback compares its own query number with query_ and
 * gives up once a newer refresh has begun.
 */
#include "game/services/games/GamesLeaderboardScreen.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/World.h"
#include "game/services/games/GoogleGameServicesManager.h"

namespace {

GamesServiceClient* SignedInClient() {
    GoogleGameServicesManager* manager = GoogleGameServicesManager::Instance();
    return manager && manager->IsAuthenticated() ? manager->client : nullptr;
}

std::string g_requestedBoard;
const engine::StaticState::Registrar g_reset([] { g_requestedBoard.clear(); });

}  // namespace

void GamesLeaderboardScreen::RequestBoard(std::string leaderboardID) { g_requestedBoard = std::move(leaderboardID); }

void GamesLeaderboardScreen::OnEnable() {
    // A requested ID that is not in the list leaves board_ where it was, so the screen reopens on
    // its last leaderboard.
    const auto it = std::find(leaderboardIDs.begin(), leaderboardIDs.end(), g_requestedBoard);
    if (it != leaderboardIDs.end()) board_ = static_cast<int>(it - leaderboardIDs.begin());
    // A request counts for one opening; kept, it would override the player's later choice each
    // time the screen opens.
    g_requestedBoard.clear();
    Refresh();
}

void GamesLeaderboardScreen::ShowBoard(const std::string& leaderboardID) {
    const auto it = std::find(leaderboardIDs.begin(), leaderboardIDs.end(), leaderboardID);
    if (it != leaderboardIDs.end()) board_ = static_cast<int>(it - leaderboardIDs.begin());
    // On an inactive screen the choice is just remembered, and OnEnable does the refresh.
    if (IsActiveAndEnabled()) Refresh();
}

void GamesLeaderboardScreen::SelectBoard(int index) {
    // An index out of range keeps the current board but still reloads it.
    if (index >= 0 && static_cast<std::size_t>(index) < leaderboardIDs.size()) board_ = index;
    Refresh();
}

void GamesLeaderboardScreen::SelectSpan(LeaderboardTimeSpan span) {
    span_ = span;
    Refresh();
}

void GamesLeaderboardScreen::SelectCollection(LeaderboardCollection collection) {
    collection_ = collection;
    Refresh();
}

void GamesLeaderboardScreen::ColourTabs() {
    const auto colour = [this](std::vector<engine::Handle<engine::Image>>& tabs, int selected) {
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            if (tabs[i]) tabs[i]->SetColor(static_cast<int>(i) == selected ? selectedTabColor : tabColor);
        }
    };
    colour(boardTabs, board_);
    // The enum value serves as the tab index, so the tabs must follow the enum's order: Weekly is
    // 1 and lights the second tab.
    colour(spanTabs, static_cast<int>(span_));
    colour(collectionTabs, static_cast<int>(collection_));
}

void GamesLeaderboardScreen::Refresh() {
    const int query = ++query_;  // answers to earlier choices are dropped
    // The query number stops late answers but not pictures already queued, which would land in
    // rows that now belong to other players.
    waiting_.clear();
    ColourTabs();
    GamesServiceClient* client = SignedInClient();
    shownSignedIn_ = client != nullptr;
    if (signedOutNotice) signedOutNotice->SetActive(!client);
    if (emptyNotice) emptyNotice->SetActive(false);
    // The old rows are hidden until the new scores arrive, so they never stand under the newly
    // chosen tab.
    for (Row& row : rows) {
        if (row.object) row.object->SetActive(false);
    }
    // board_ starts at 0 and changes only to valid indices, so an empty list is the case left to
    // catch before indexing.
    if (!client || leaderboardIDs.empty()) return;
    // Copied for the callbacks, because ShowBoard can change board_ on an inactive screen without
    // starting a new query. The span and collection can be read from the screen later, as changing
    // them always raises query_.
    const std::string board = leaderboardIDs[static_cast<std::size_t>(board_)];
    const int count = static_cast<int>(rows.size());
    const engine::Handle<GamesLeaderboardScreen> self(this);
    client->LoadScores(board, LeaderboardStart::TopScores, count, collection_, span_,
                       [self, query, board, count](LeaderboardScores top) {
                           if (!self || query != self->query_) return;
                           // Fetched anew, since the player may have signed out while the scores
                           // were on their way.
                           GamesServiceClient* service = SignedInClient();
                           const std::optional<std::string> player = service ? service->LocalUserID() : std::nullopt;
                           const bool listed = std::any_of(top.scores.begin(), top.scores.end(),
                                                           [&](const LeaderboardScore& s) { return s.userID == player; });
                           // A list shorter than asked for is taken as complete, so nobody ranks
                           // below it. With 10 rows, 7 scores are shown as they are; 10 scores
                           // without the player lead to the second request.
                           if (!service || listed || static_cast<int>(top.scores.size()) < count) {
                               self->Fill(top, query);
                               return;
                           }
                           // The player ranks below the list: their own row takes its last place.
                           service->LoadScores(board, LeaderboardStart::PlayerCentered, 1, self->collection_,
                                              self->span_, [self, query, top, player](LeaderboardScores own) mutable {
                                                  if (!self || query != self->query_) return;
                                                  // A player without a score on this board gets no row
                                                  // of their own, and the top list stays whole.
                                                  if (!own.scores.empty() && own.scores.front().userID == player) {
                                                      // The row keeps its true rank: with 10 rows and the
                                                      // player at 57, the list reads 1 to 9 and then 57.
                                                      top.scores.back() = own.scores.front();
                                                  }
                                                  self->Fill(top, query);
                                              });
                       });
}

void GamesLeaderboardScreen::Fill(const LeaderboardScores& scores, int query) {
    GamesServiceClient* client = SignedInClient();
    const std::optional<std::string> player = client ? client->LocalUserID() : std::nullopt;
    const std::size_t shown = std::min(rows.size(), scores.scores.size());
    if (emptyNotice) emptyNotice->SetActive(shown == 0);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < shown; ++i) {
        const LeaderboardScore& entry = scores.scores[i];
        Row& row = rows[i];
        if (row.object) row.object->SetActive(true);
        // While signed out the player is an empty optional, which equals no user ID, so no row is
        // highlighted.
        if (row.background) row.background->SetColor(entry.userID == player ? playerRowColor : rowColor);
        if (row.rank) row.rank->SetText(std::to_string(entry.rank));
        // Rows are reused, so the name and picture of the former player are replaced until the
        // profile arrives.
        if (row.name) row.name->SetText("");
        if (row.score) row.score->SetText(entry.formattedValue.empty() ? std::to_string(entry.value) : entry.formattedValue);
        if (row.picture) row.picture->SetTexture(defaultPicture);
        // The IDs are collected in row order, so ids[i] belongs to rows[i] when the profiles come
        // back.
        ids.push_back(entry.userID);
    }
    if (!client || ids.empty()) return;
    client->LoadUsers(ids, [self = engine::Handle<GamesLeaderboardScreen>(this), query,
                            ids](std::vector<GamesUserProfile> users) {
        if (!self || query != self->query_) return;
        for (std::size_t i = 0; i < ids.size() && i < self->rows.size(); ++i) {
            // Profiles are matched by ID, so their order does not matter; a user left out of the
            // answer keeps the blank name and default picture.
            const auto user = std::find_if(users.begin(), users.end(),
                                           [&](const GamesUserProfile& u) { return u.id == ids[i]; });
            if (user == users.end()) continue;
            if (self->rows[i].name) self->rows[i].name->SetText(user->userName);
            self->waiting_.push_back({i, user->picture});
        }
        // Gives OnUpdate a frame in which to look at the pictures just queued.
        self->GetWorld().Frames().RequestFrame();
    });
}

void GamesLeaderboardScreen::OnUpdate() {
    // Signing in or out while the screen is open shows the leaderboard or the notice at once.
    if ((SignedInClient() != nullptr) != shownSignedIn_) Refresh();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->picture && it->picture->Arrived()) {
            if (it->row < rows.size() && rows[it->row].picture) rows[it->row].picture->SetTexture(it->picture->ToTexture());
            // Erasing returns the next element, so the iterator moves on by itself in this branch
            // alone.
            it = waiting_.erase(it);
        } else {
            ++it;
        }
    }
    // Keeps frames coming while pictures are still on their way, since their arrival is noticed
    // only by looking here.
    if (!waiting_.empty()) GetWorld().Frames().RequestFrame();
}
