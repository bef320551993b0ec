/* A Weston module for the Wayland end-to-end test. The headless back end has no seat, so no client
 * could ever get a key: this gives it one with a keyboard, logs each keyboard focus change (so the
 * test sees which of the game's windows, by size, has the keys) and presses the key N on SIGUSR1. */
#include <libweston/libweston.h>
#include <linux/input.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>

/* Exported by libweston but declared in headers it does not install. */
void weston_seat_init(struct weston_seat *seat, struct weston_compositor *ec, const char *seat_name);
int weston_seat_init_keyboard(struct weston_seat *seat, struct xkb_keymap *keymap);
void notify_key(struct weston_seat *seat, const struct timespec *time, uint32_t key,
                enum wl_keyboard_key_state state, enum weston_key_state_update update_state);

static struct weston_seat seat;
static struct wl_listener focus_listener;

static void focus_changed(struct wl_listener *listener, void *data) {
    struct weston_keyboard *keyboard = data;
    (void)listener;
    if (keyboard->focus)
        weston_log("brx-keys: focus on a %dx%d window\n", keyboard->focus->width, keyboard->focus->height);
    else
        weston_log("brx-keys: focus none\n");
}

static int press_n(int signal_number, void *data) {
    struct timespec now;
    (void)signal_number;
    (void)data;
    weston_compositor_get_time(&now);
    notify_key(&seat, &now, KEY_N, WL_KEYBOARD_KEY_STATE_PRESSED, STATE_UPDATE_AUTOMATIC);
    notify_key(&seat, &now, KEY_N, WL_KEYBOARD_KEY_STATE_RELEASED, STATE_UPDATE_AUTOMATIC);
    weston_log("brx-keys: pressed N\n");
    return 0;
}

WL_EXPORT int wet_module_init(struct weston_compositor *compositor, int *argc, char *argv[]) {
    (void)argc;
    (void)argv;
    weston_seat_init(&seat, compositor, "brx-keys");
    if (weston_seat_init_keyboard(&seat, NULL) < 0) return -1;
    focus_listener.notify = focus_changed;
    wl_signal_add(&seat.keyboard_state->focus_signal, &focus_listener);
    wl_event_loop_add_signal(wl_display_get_event_loop(compositor->wl_display), SIGUSR1, press_n, NULL);
    weston_log("brx-keys: a seat with a keyboard\n");
    return 0;
}
