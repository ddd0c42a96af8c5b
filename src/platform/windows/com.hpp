#pragma once

#include <windows.h>
// The Windows headers below build on windows.h.
#include <objbase.h>

#include <utility>

namespace murvel::win {

// One reference to a COM object, released when it goes. Movable, so it can cross threads
// that share the multithreaded apartment.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { reset(); }
  ComPtr(ComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
  ComPtr& operator=(ComPtr&& other) noexcept {
    if (this != &other) {
      reset();
      object_ = std::exchange(other.object_, nullptr);
    }
    return *this;
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* operator->() const { return object_; }
  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // The out-parameter of a call that hands over a reference.
  T** put() {
    reset();
    return &object_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }

  void reset() {
    if (object_) object_->Release();
    object_ = nullptr;
  }

 private:
  T* object_ = nullptr;
};

// Memory the COM allocator handed over (a mix format, an endpoint id), freed when it goes.
template <typename T>
class CoTaskMem {
 public:
  CoTaskMem() = default;
  ~CoTaskMem() { CoTaskMemFree(memory_); }
  CoTaskMem(const CoTaskMem&) = delete;
  CoTaskMem& operator=(const CoTaskMem&) = delete;

  T* get() const { return memory_; }
  T** put() {
    CoTaskMemFree(memory_);
    memory_ = nullptr;
    return &memory_;
  }

 private:
  T* memory_ = nullptr;
};

// The calling thread in a COM apartment (the multithreaded one unless asked otherwise) for
// as long as this lives. A thread that other code already placed in another apartment
// keeps that one, where free-threaded objects work as well.
class ComApartment {
 public:
  explicit ComApartment(DWORD mode = COINIT_MULTITHREADED)
      : joined_(SUCCEEDED(CoInitializeEx(nullptr, mode))) {}
  ~ComApartment() {
    if (joined_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool joined_;
};

// A Win32 event, closed when it goes.
class EventHandle {
 public:
  // Auto-reset, not signalled.
  EventHandle() : handle_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}
  ~EventHandle() {
    if (handle_) CloseHandle(handle_);
  }
  EventHandle(const EventHandle&) = delete;
  EventHandle& operator=(const EventHandle&) = delete;

  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace murvel::win
