#pragma once
// The object a game mode's runner owns (the event manager, the status menu,
// a transition): made on the mode's first frame, run every frame, and
// deleted when it says it is finished, when a fatal error leaves its frame,
// or at the latest with its owner.
//
//   bool done = false;
//   menu.Run([&] { return new CStatusMenu(...); },
//            [&](CStatusMenu& m) { done = m.Frame(); return done; });

template <class T>
class ModeOwner {
 public:
  ModeOwner() = default;
  ~ModeOwner() { Reset(); }
  ModeOwner(const ModeOwner&) = delete;
  ModeOwner& operator=(const ModeOwner&) = delete;

  T* Get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void Reset() {
    T* object = object_;
    object_ = nullptr;
    delete object;
  }

  // One frame: make() when there is no object yet, then body(object), which
  // returns true when the object's work is over and it is to be deleted.
  template <class Make, class Body>
  void Run(Make&& make, Body&& body) {
    try {
      if (!object_) object_ = make();
      if (body(*object_)) Reset();
    } catch (...) {
      Reset();
      throw;
    }
  }

 private:
  T* object_ = nullptr;
};
