/*
 * Connects to the compositor, lays the screen over its outputs and turns what arrives into the
 * platform's input. When nothing is pending, wait_for_input() and read_input() call look(), which
 * polls the connection and runs the listeners; after_look() then adds key repeats, a lost focus
 * and changed monitors to the pending queue, from which read_input() takes one event at a time. In
 * the other direction, present() hands the changed rectangles to each output. All of this shares
 * one BackendState, which the listeners point to and the seats use as their host.
 */
#include "platform/wayland/wayland_backend.h"

#include <poll.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cmath>

#include "platform/backend/display_loss.h"
#include "platform/backend/same_rects.h"
#include "platform/wayland/backend_state.h"
#include "platform/wayland/broken_connection.h"
#include <xdg-output-unstable-v1-client-protocol.h>
#include <xdg-shell-client-protocol.h>

namespace lum::platform::wayland {

namespace {

const wl_registry_listener kRegistryListener = {BackendState::on_global,
                                                BackendState::on_global_remove};

// The compositor answers the first requests within a few round trips
// (outputs, then the surfaces' sizes); more means it never will.
constexpr int kRoundTrips = 10;

wl_display* connect(std::string& error) {
  // Given null, libwayland takes the display from the environment.
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) error = "cannot open the Wayland display " + display_name();
  return display;
}

}  // namespace

// What was made from something goes before it, and the connection goes last, since no proxy may be
// used after the disconnect. The null checks serve an open() that gave up halfway.
BackendState::~BackendState() {
  outputs.clear();
  seats.clear();
  if (cursor_surface != nullptr) wl_surface_destroy(cursor_surface);
  if (cursor_theme != nullptr) wl_cursor_theme_destroy(cursor_theme);
  if (globals.output_manager != nullptr) zxdg_output_manager_v1_destroy(globals.output_manager);
  if (globals.wm_base != nullptr) xdg_wm_base_destroy(globals.wm_base);
  if (globals.shm != nullptr) wl_shm_destroy(globals.shm);
  if (globals.compositor != nullptr) wl_compositor_destroy(globals.compositor);
  if (registry != nullptr) wl_registry_destroy(registry);
  if (globals.display != nullptr) {
    // Disconnecting does not send what is still buffered, so the destroy requests are flushed
    // first.
    wl_display_flush(globals.display);
    wl_display_disconnect(globals.display);
  }
}

std::unique_ptr<WaylandBackend> WaylandBackend::open(const DesktopSettings& settings, const std::string& title,
                                                     std::string& error) {
  // Each early return below destroys this state, and with it whatever has been bound and the
  // connection.
  auto s = std::make_unique<BackendState>();
  s->title = title;
  s->depth = settings.depth;
  s->globals.display = connect(error);
  if (s->globals.display == nullptr) return nullptr;
  const std::string display = "the Wayland display " + display_name();
  s->registry = wl_display_get_registry(s->globals.display);
  // The pointer outlives the move into WaylandBackend at the end: only the owner changes, not the
  // object's address.
  wl_registry_add_listener(s->registry, &kRegistryListener, s.get());
  // The round trip ends once the compositor has handled the registry request, so a global still
  // null afterwards was not offered.
  if (wl_display_roundtrip(s->globals.display) < 0) {
    error = "cannot open " + display;
    return nullptr;
  }
  // The output manager is not required and may stay null.
  if (s->globals.compositor == nullptr || s->globals.wm_base == nullptr || s->globals.shm == nullptr) {
    error = display + " offers no full-screen windows of shared memory (wl_compositor, wl_shm, xdg_wm_base)";
    return nullptr;
  }
  s->first_look_done = true;
  for (const auto& [name, version] : s->outputs_told) s->add_output(name, version);
  s->outputs_told.clear();
  wl_display_roundtrip(s->globals.display);  // where the outputs stand, and the seats' keyboards
  std::vector<OutputPlace> places;
  for (const auto& o : s->outputs)
    if (o->placed()) places.push_back(o->place());
  if (places.empty()) {
    error = display + " has no output to show the saver on";
    return nullptr;
  }
  // The first placed output alone decides the scale, which then holds for all of them.
  s->scale = scale_for_display(settings, places.front().width, places.front().height, kSaverWidth, kSaverHeight);
  s->layout = lay_out_screen(places, s->scale);
  s->monitors_told = monitors_of(places, s->layout, s->scale);
  s->outputs_placed = places.size();
  for (const auto& o : s->outputs)
    if (o->placed()) o->open_surface(title);
  // Each trip gives the compositor a chance to size the new surfaces, and the loop ends early once
  // all are ready. An output without a surface, not yet placed, is not waited for. Running out of
  // trips is no failure: opening goes on with what is ready.
  for (int i = 0; i < kRoundTrips; ++i) {
    const bool all_ready = std::all_of(s->outputs.begin(), s->outputs.end(),
                                       [](const auto& o) { return o->surface() == nullptr || o->ready(); });
    if (all_ready) break;
    if (wl_display_roundtrip(s->globals.display) < 0) {
      error = "lost the connection to " + display;
      return nullptr;
    }
  }
  // The focus may have come during the trips above; noted here, its loss by the first look already
  // counts.
  s->had_keyboard_focus =
      std::any_of(s->seats.begin(), s->seats.end(), [](const auto& seat) { return seat->has_keyboard_focus(); });
  return std::unique_ptr<WaylandBackend>(new WaylandBackend(std::move(s)));
}

WaylandBackend::WaylandBackend(std::unique_ptr<BackendState> state) : state_(std::move(state)) {}
// Defaulted here because the header only declares BackendState, and unique_ptr needs the whole
// type to delete it.
WaylandBackend::~WaylandBackend() = default;

int WaylandBackend::scale() const { return state_->scale; }

int WaylandBackend::output_count() const {
  return int(std::count_if(state_->outputs.begin(), state_->outputs.end(), [](const auto& o) { return o->ready(); }));
}

ScreenFormat WaylandBackend::screen_format() {
  return ScreenFormat{state_->layout.width, state_->layout.height, state_->depth};
}

std::vector<RECT> WaylandBackend::monitors() { return state_->monitors_told; }

void WaylandBackend::present(const ScreenImage& screen, std::span<const RECT> changed) {
  BackendState& s = *state_;
  const RECT whole{0, 0, screen.width, screen.height};
  for (const auto& o : s.outputs) {
    // A buffer made anew holds none of the earlier changes, so the changed rectangles alone would
    // leave the rest of it empty.
    if (o->take_blank())
      o->show(screen, std::span<const RECT>(&whole, 1), s.layout, s.scale);
    else
      o->show(screen, changed, s.layout, s.scale);
  }
  // EAGAIN means that the socket is full, not broken: the rest stays buffered for a later flush.
  if (wl_display_flush(s.globals.display) < 0 && errno != EAGAIN) s.lost();
}

void WaylandBackend::show_blank_outputs() {
  // An output whose buffer was made anew (a new output, or a new size)
  // shows its part of the screen as last handed over.
  BackendState& s = *state_;
  if (std::none_of(s.outputs.begin(), s.outputs.end(), [](const auto& o) { return o->blank(); })) return;
  const ScreenImage& shown = shown_screen();
  if (shown.empty()) return;  // the first present shows them
  const RECT whole{0, 0, shown.width, shown.height};
  for (const auto& o : s.outputs)
    if (o->take_blank()) o->show(shown, std::span<const RECT>(&whole, 1), s.layout, s.scale);
  wl_display_flush(s.globals.display);
}

// Waits for input, the deadline or the earliest key repeat, whichever comes first. True does not
// promise an event: read_input() may still find none.
bool WaylandBackend::wait_for_input(std::optional<std::uint64_t> deadline_ms) {
  BackendState& s = *state_;
  // These events have already left the socket, so a poll could sleep while they wait.
  if (!s.pending.empty()) return true;
  const std::uint64_t now = read_tick_ms();
  std::optional<std::uint64_t> due = deadline_ms;
  for (const auto& seat : s.seats)
    if (const auto repeat = seat->keys().next_repeat_ms()) due = due ? std::min(*due, *repeat) : *repeat;
  if (due && *due <= now) {
    // Repeats that are due are queued without a poll; read_input() looks at the socket itself if
    // nothing is pending.
    s.after_look();
    return true;
  }
  // At 1000, with a deadline of 1500 and a repeat at 1033, this waits at most 33 ms. With neither,
  // -1 waits without limit. A wait too long for poll's int is cut to INT_MAX.
  s.look(due ? int(std::min<std::uint64_t>(*due - now, INT_MAX)) : -1);
  show_blank_outputs();
  return true;
}

std::optional<InputEvent> WaylandBackend::read_input() {
  BackendState& s = *state_;
  if (s.pending.empty()) {
    s.look(0);
    show_blank_outputs();
  }
  if (s.pending.empty()) return std::nullopt;
  InputEvent e = s.pending.front();
  s.pending.pop_front();
  // Noted as the platform takes the event, not as it arrives, so the pointer's look follows what
  // the platform has been given.
  s.note_taken(e);
  return e;
}

void WaylandBackend::show_pointer(bool visible) {
  if (state_->pointer_asked_seen == visible) return;
  state_->pointer_asked_seen = visible;
  state_->apply_pointer_look();
  // Sent now, as the next look or present may be long in coming.
  wl_display_flush(state_->globals.display);
}

InstanceClaim WaylandBackend::claim_display(std::string_view) {
  InstanceClaim claim;
  claim.wayland_socket = socket_path();
  return claim;
}

// ---- The state's looks ----

void BackendState::lost() const { end_for_lost_compositor(); }

void BackendState::look(int timeout_ms) {
  wl_display* d = globals.display;
  // Preparing fails while events wait undelivered, so those are dispatched first. Once it
  // succeeds, the read must be either carried out or cancelled, as each path below does.
  while (wl_display_prepare_read(d) != 0)
    if (wl_display_dispatch_pending(d) < 0) lost();
  // Requests must be out before the poll: the compositor cannot answer what it has not received,
  // and the wait could be endless.
  if (wl_display_flush(d) < 0 && errno != EAGAIN) {
    wl_display_cancel_read(d);
    lost();
  }
  pollfd connection{wl_display_get_fd(d), POLLIN, 0};
  const int ready = poll(&connection, 1, timeout_ms);
  if (ready > 0) {
    if (wl_display_read_events(d) < 0) lost();
  } else {
    // A poll broken off by a signal returns -1 and is treated like a timeout, so the caller gets
    // control back.
    wl_display_cancel_read(d);
  }
  // Reading only queues the events; the listeners run here.
  if (wl_display_dispatch_pending(d) < 0) lost();
  after_look();
}

void BackendState::after_look() {
  const std::uint64_t now = now_ms();
  for (const auto& seat : seats) {
    std::deque<InputEvent> repeats;
    // A Wayland client makes its own key repeats, so they are drawn from the clock at each pass.
    seat->keys().repeat_due(now, repeats);
    for (const InputEvent& e : repeats) pending.push_back(e);
  }
  follow_keyboard_focus();
  follow_outputs();
}

void BackendState::follow_keyboard_focus() {
  // Only the change from the last pass counts. Focus that leaves one saver surface and enters
  // another within one dispatch is no loss, nor is one seat's loss while another seat still has
  // it.
  const bool focused =
      std::any_of(seats.begin(), seats.end(), [](const auto& seat) { return seat->has_keyboard_focus(); });
  const bool lost_focus = had_keyboard_focus && !focused;
  had_keyboard_focus = focused;
  if (!lost_focus) return;
  // Nothing holds the keys over the saver on Wayland: the keyboard gone to
  // another client counts as a key the saver hears, that types nothing
  // (Shift), so that the prompt opens, or the saver ends when no password
  // is set.
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.virtual_key = VK_SHIFT;
  pending.push_back(down);
  InputEvent up = down;
  up.kind = InputEvent::Kind::KeyUp;
  pending.push_back(up);
}

// Laid out again only when an output came, went or moved: every look, at
// every message the platform takes, passes here.
void BackendState::follow_outputs() {
  std::vector<OutputPlace> places;
  bool news = false;
  for (const auto& o : outputs) {
    if (!o->placed()) continue;
    // An output that came after open() gets its surface here, once its place is known.
    if (o->surface() == nullptr) {
      o->open_surface(title);
      news = true;
    }
    // take_moved() stands first so that each output is asked: the other way round, || would skip
    // it once there is news.
    news = o->take_moved() || news;
    places.push_back(o->place());
  }
  // An output that went leaves no news, only a smaller count: 2 before and 1 now goes on. One
  // replaced within the same look keeps the count, but opening the new surface is news.
  if (!news && places.size() == outputs_placed) return;
  outputs_placed = places.size();
  std::vector<RECT> now = monitors_of(places, layout, scale);
  if (same_rects(now, monitors_told)) return;
  monitors_told = std::move(now);
  InputEvent changed;
  changed.kind = InputEvent::Kind::MonitorsChanged;
  pending.push_back(changed);
}

std::optional<POINT> BackendState::on_screen(wl_surface* surface, double x, double y) const {
  for (const auto& o : outputs) {
    // An output without a surface holds null too, so a null surface would otherwise match it.
    if (o->surface() != surface || surface == nullptr) continue;
    const POINT offset = surface_offset_of(o->place(), layout);
    // Rounds down rather than toward zero, so that a point just before the screen stays outside.
    // With offset 10 and scale 2, x = 9 gives -0.5 and so -1, where truncating would give 0; x =
    // 15 gives 2.5 and so 2.
    const auto floor_div = [](double a, int b) { return LONG(std::floor(a / b)); };
    return POINT{floor_div(x - double(offset.x), scale), floor_div(y - double(offset.y), scale)};
  }
  return std::nullopt;
}

std::uint64_t BackendState::now_ms() { return current_backend().read_tick_ms(); }

SeatHost::Look BackendState::pointer_look() {
  if (!pointer_seen()) return Look{};
  // Loaded when the pointer is first to be seen, then kept. If the theme or its arrow is missing,
  // the empty look hides the pointer.
  if (cursor_theme == nullptr) cursor_theme = wl_cursor_theme_load(nullptr, 24, globals.shm);
  wl_cursor* arrow = cursor_theme != nullptr ? wl_cursor_theme_get_cursor(cursor_theme, "left_ptr") : nullptr;
  if (arrow == nullptr || arrow->image_count == 0) return Look{};
  // Only the first image is used, so an animated arrow stands still.
  wl_cursor_image* image = arrow->images[0];
  if (cursor_surface == nullptr) {
    cursor_surface = wl_compositor_create_surface(globals.compositor);
    // The buffer belongs to the theme, which is why the destructor lets the surface go before the
    // theme.
    wl_surface_attach(cursor_surface, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage(cursor_surface, 0, 0, int(image->width), int(image->height));
    wl_surface_commit(cursor_surface);
  }
  return Look{cursor_surface, int(image->hotspot_x), int(image->hotspot_y)};
}

// Ends the hold on a hidden pointer at the first real use of the mouse. Moves taken at (100, 50),
// (100, 50) and (101, 50): the first is stored, the second changes nothing, the third shows the
// pointer. A button ends the hold at once; keys do not.
void BackendState::note_taken(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  if (!pointer_held_hidden) return;
  if (e.kind == Kind::MouseMove && !pointer_standing) {
    // Where the pointer stands as it comes over the saver: the mouse is
    // used once it moves from there.
    pointer_standing = e.position;
    return;
  }
  // The kind is tested first because a button may come before any move, with pointer_standing
  // still empty; a move that gets here has it set.
  const bool moved = e.kind != Kind::MouseMove || e.position.x != pointer_standing->x ||
                     e.position.y != pointer_standing->y;
  const bool mouse = e.kind == Kind::ButtonDown || e.kind == Kind::ButtonUp || e.kind == Kind::MouseMove;
  if (!mouse || !moved) return;
  pointer_held_hidden = false;
  apply_pointer_look();
}

void BackendState::apply_pointer_look() {
  for (const auto& seat : seats) seat->show_pointer_look();
}

// ---- Before SDL's windows ----

bool compositor_has_seat(std::string& error) {
  wl_display* display = connect(error);
  if (display == nullptr) return false;
  bool seat = false;
  wl_registry* registry = wl_display_get_registry(display);
  // Static, because libwayland keeps the pointer to the table rather than a copy.
  static const wl_registry_listener listener = {
      [](void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t) {
        if (std::string_view(interface) == wl_seat_interface.name) *static_cast<bool*>(data) = true;
      },
      [](void*, wl_registry*, std::uint32_t) {}};
  wl_registry_add_listener(registry, &listener, &seat);
  // One round trip brings all the globals there are. Only the flag is set and nothing is bound, so
  // the registry and the connection are all there is to release.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  // Tested before the seat: without an answer, a missing seat proves nothing.
  if (!answered)
    error = "cannot open the Wayland display " + display_name();
  else if (!seat)
    error = "the Wayland display " + display_name() + " has no seat: no keyboard or pointer could reach the window";
  return answered && seat;
}

}  // namespace lum::platform::wayland
