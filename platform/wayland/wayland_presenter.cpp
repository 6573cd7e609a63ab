#include "platform/wayland/wayland_presenter.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>


namespace lum::platform::wayland {

namespace {

// At most this many buffers: one the compositor shows, one being written.
constexpr std::size_t kMaxBuffers = 2;
// A buffer that missed more changes than this catches up whole.
constexpr std::size_t kMaxStaleAreas = 64;

struct Buffer {
  wl_buffer* buffer = nullptr;
  void* pixels = MAP_FAILED;
  std::size_t bytes = 0;
  bool busy = false;          // attached, and not yet released by the compositor
  bool all_stale = true;      // nothing of the screen has been written into it yet
  std::vector<RECT> stale;    // logical areas changed since it was last written

  ~Buffer() {
    if (buffer != nullptr) wl_buffer_destroy(buffer);
    if (pixels != MAP_FAILED) munmap(pixels, bytes);
  }
};

void on_release(void* data, wl_buffer*) { static_cast<Buffer*>(data)->busy = false; }
const wl_buffer_listener kBufferListener = {on_release};

}  // namespace

struct WaylandPresenter::State {
  wl_display* display = nullptr;
  wl_surface* surface = nullptr;
  wl_event_queue* queue = nullptr;   // ours, apart from SDL's: the release events come here
  wl_display* wrapper = nullptr;     // the display, with our queue
  wl_registry* registry = nullptr;
  wl_shm* shm = nullptr;
  int width = 1;
  int height = 1;
  int scale = 1;
  std::vector<std::unique_ptr<Buffer>> buffers;

  ~State();
  static void on_global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                        std::uint32_t version);
  static void on_global_remove(void*, wl_registry*, std::uint32_t) {}
  // The logical area that fits the surface.
  RECT fits() const { return RECT{0, 0, width / scale, height / scale}; }
  Buffer* make_buffer();
  Buffer* free_buffer();
  void attach(Buffer& b, std::span<const RECT> damage_logical, bool whole);
};

void WaylandPresenter::State::on_global(void* data, wl_registry* registry, std::uint32_t name,
                                        const char* interface, std::uint32_t) {
  auto* state = static_cast<State*>(data);
  if (std::strcmp(interface, wl_shm_interface.name) == 0 && state->shm == nullptr)
    state->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}

WaylandPresenter::State::~State() {
  buffers.clear();
  if (shm != nullptr) wl_shm_destroy(shm);
  if (registry != nullptr) wl_registry_destroy(registry);
  if (wrapper != nullptr) wl_proxy_wrapper_destroy(wrapper);
  if (queue != nullptr) {
    wl_display_flush(display);
    wl_event_queue_destroy(queue);
  }
}

std::unique_ptr<WaylandPresenter> WaylandPresenter::open(wl_display* display, wl_surface* surface, int width,
                                                         int height, int scale, std::string& error) {
  auto state = std::make_unique<State>();
  state->display = display;
  state->surface = surface;
  state->width = std::max(width, 1);
  state->height = std::max(height, 1);
  state->scale = std::max(scale, 1);
  if (display == nullptr || surface == nullptr) {
    error = "no Wayland surface";
    return nullptr;
  }
  state->queue = wl_display_create_queue(display);
  state->wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (state->queue == nullptr || state->wrapper == nullptr) {
    error = "cannot make a Wayland event queue";
    return nullptr;
  }
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(state->wrapper), state->queue);
  state->registry = wl_display_get_registry(state->wrapper);
  static const wl_registry_listener listener = {State::on_global, State::on_global_remove};
  wl_registry_add_listener(state->registry, &listener, state.get());
  if (wl_display_roundtrip_queue(display, state->queue) < 0 || state->shm == nullptr) {
    error = "the compositor offers no shared memory";
    return nullptr;
  }
  if (state->make_buffer() == nullptr) {
    error = "cannot make a buffer for the surface";
    return nullptr;
  }
  return std::unique_ptr<WaylandPresenter>(new WaylandPresenter(std::move(state)));
}

WaylandPresenter::WaylandPresenter(std::unique_ptr<State> state) : state_(std::move(state)) {}
WaylandPresenter::~WaylandPresenter() = default;

int WaylandPresenter::buffer_count() const { return int(state_->buffers.size()); }

Buffer* WaylandPresenter::State::make_buffer() {
  if (buffers.size() >= kMaxBuffers) return nullptr;
  auto b = std::make_unique<Buffer>();
  const int stride = width * 4;
  b->bytes = std::size_t(stride) * std::size_t(height);
  const int fd = memfd_create("lumaterra-screen", MFD_CLOEXEC);
  if (fd < 0) return nullptr;
  // Pages never written read as zero: black, at no cost of memory.
  if (ftruncate(fd, off_t(b->bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  b->pixels = mmap(nullptr, b->bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (b->pixels == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, int(b->bytes));
  b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);  // the buffer keeps the memory
  close(fd);
  if (b->buffer == nullptr) return nullptr;
  wl_buffer_add_listener(b->buffer, &kBufferListener, b.get());
  buffers.push_back(std::move(b));
  return buffers.back().get();
}

Buffer* WaylandPresenter::State::free_buffer() {
  const auto find_free = [this]() -> Buffer* {
    for (auto& b : buffers)
      if (!b->busy) return b.get();
    return nullptr;
  };
  wl_display_dispatch_queue_pending(display, queue);  // releases SDL has read already
  if (Buffer* b = find_free()) return b;
  if (Buffer* b = make_buffer()) return b;
  // Both held: the compositor lets one go once it has shown the other.
  Buffer* b = nullptr;
  while ((b = find_free()) == nullptr)
    if (wl_display_dispatch_queue(display, queue) < 0) return nullptr;
  return b;
}

void WaylandPresenter::State::attach(Buffer& b, std::span<const RECT> damage_logical, bool whole) {
  wl_surface_attach(surface, b.buffer, 0, 0);
  if (whole) {
    wl_surface_damage(surface, 0, 0, width, height);
  } else {
    for (const RECT& r : damage_logical)
      wl_surface_damage(surface, int(r.left) * scale, int(r.top) * scale, int(r.right - r.left) * scale,
                        int(r.bottom - r.top) * scale);
  }
  wl_surface_commit(surface);
  b.busy = true;
  wl_display_flush(display);
}

void WaylandPresenter::show(const ScreenImage& screen, std::span<const RECT> areas) {
  State& s = *state_;
  std::vector<RECT> changed;
  for (const RECT& a : areas) {
    // The part on the screen and on the surface, which starts at 0, 0 too.
    RECT r = clip_to_screen(screen, a);
    r.right = std::min(r.right, s.fits().right);
    r.bottom = std::min(r.bottom, s.fits().bottom);
    if (r.right > r.left && r.bottom > r.top) changed.push_back(r);
  }
  if (changed.empty()) return;
  for (auto& b : s.buffers) {
    b->stale.insert(b->stale.end(), changed.begin(), changed.end());
    if (b->stale.size() > kMaxStaleAreas) b->all_stale = true;
  }
  Buffer* b = s.free_buffer();
  if (b == nullptr) return;  // kept as stale: shown with the next change
  // The buffer's pixels span the surface; the screen is at most as large.
  auto* pixels = static_cast<std::uint32_t*>(b->pixels);
  const bool whole = b->all_stale;
  if (whole) {
    blit_scaled(screen, s.fits(), s.scale, pixels, s.width);
  } else {
    for (const RECT& r : b->stale) blit_scaled(screen, r, s.scale, pixels, s.width);
  }
  b->stale.clear();
  b->all_stale = false;
  s.attach(*b, changed, whole);
}

void WaylandPresenter::show_black() {
  State& s = *state_;
  if (s.buffers.empty() || s.buffers.front()->busy) return;
  s.attach(*s.buffers.front(), {}, true);
}

}  // namespace lum::platform::wayland
