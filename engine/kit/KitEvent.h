// A list of subscribers to a kit event. A subscription is an RAII token: dropping
// it unsubscribes, and it stays harmless if the event goes away first.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TKitEvent {
public:
  using THandler = std::function<void()>;

private:
  struct TEntry {
    unsigned Id;
    THandler Handler;
  };
  using TEntryList = std::vector<TEntry>;

public:
  class TSubscription {
  public:
    TSubscription() = default;
    TSubscription(TSubscription&& other) noexcept : FList(std::move(other.FList)), FId(other.FId) {}
    TSubscription& operator=(TSubscription&& other) noexcept {
      if (this != &other) {
        Release();
        FList = std::move(other.FList);
        FId = other.FId;
      }
      return *this;
    }
    TSubscription(const TSubscription&) = delete;
    TSubscription& operator=(const TSubscription&) = delete;
    ~TSubscription() { Release(); }

    void Release() {
      if (auto list = FList.lock()) {
        const unsigned id = FId;
        std::erase_if(*list, [id](const TEntry& e) { return e.Id == id; });
      }
      FList.reset();
    }

  private:
    friend class TKitEvent;
    TSubscription(const std::shared_ptr<TEntryList>& list, unsigned id) : FList(list), FId(id) {}
    std::weak_ptr<TEntryList> FList;
    unsigned FId = 0;
  };

  // The handler runs on every Raise() until the returned token is dropped.
  [[nodiscard]] TSubscription Subscribe(THandler handler) {
    const unsigned id = ++FNextId;
    FEntries->push_back(TEntry{id, std::move(handler)});
    return TSubscription(FEntries, id);
  }

  // For a subscriber that outlives the event (the engine): never unsubscribed.
  void SubscribeForever(THandler handler) { FEntries->push_back(TEntry{++FNextId, std::move(handler)}); }

  void Raise() const {
    // Runs a copy, so handlers may subscribe or unsubscribe while running.
    const TEntryList entries = *FEntries;
    for (const TEntry& entry : entries)
      if (entry.Handler) entry.Handler();
  }

  std::size_t Count() const { return FEntries->size(); }

private:
  std::shared_ptr<TEntryList> FEntries = std::make_shared<TEntryList>();
  unsigned FNextId = 0;
};
