#pragma once

// clang-format off
#include <windows.h>  // first: the other Win32 headers need its types
#include <objbase.h>
// clang-format on

namespace murvel::permissions {

// Owns one reference to a COM object and releases it when it goes.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() { reset(); }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;

  T* operator->() const { return object_; }
  T* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

  // For the out-parameter of a call that hands over a reference.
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

// Joins the calling thread to a COM apartment for as long as it lives. A worker thread
// that some other code already placed in another kind of apartment keeps that one.
class ComApartment {
 public:
  explicit ComApartment(DWORD mode) : joined_(SUCCEEDED(CoInitializeEx(nullptr, mode))) {}
  ~ComApartment() {
    if (joined_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool joined_;
};

}  // namespace murvel::permissions
