/* libarprules: reads, changes and writes back one table of the Linux kernel's ARP packet filter.
 *
 * arptc_init takes a snapshot, queries and edits work on the snapshot alone, and arptc_commit
 * sends it back. A failing call returns 0 or NULL, sets errno and leaves the snapshot unchanged.
 * An edit may replace the handle, so it takes the address of the caller's variable. What a query
 * returns points into the handle and is valid until the next edit or the commit; an edit also ends
 * every iteration. Chain names have at most 31 characters, and rules are numbered from 0.
 *
 * The library is not safe for concurrent use, not even with separate handles.
 */
#pragma once

/* The kernel's header yields to these two only when they come first. */
#include <net/if.h>
#include <netinet/in.h>

/* struct arpt_entry, the targets and struct xt_counters */
#include <linux/netfilter_arp/arp_tables.h>

#ifdef __cplusplus
extern "C" {
#endif

struct arptc_handle;

/* ---- Snapshot and commit ---- */

/* Reads a table, such as "filter", through a new socket that all handles use from then on. */
struct arptc_handle* arptc_init(const char* table);

/* Writes the table if it was changed, frees the handle and sets the variable to NULL. After a
 * failure the handle stays valid and the kernel's table is unchanged. Once the kernel has taken the
 * table the commit succeeds, even if the rules' counters are then lost. */
int arptc_commit(struct arptc_handle** handle);

/* The socket that arptc_init opened last, or -1. */
int arptc_get_raw_socket(void);

/* ---- Queries ---- */

/* 1 when the chain exists. */
int arptc_is_chain(const char* chain, struct arptc_handle* handle);

/* 1 for "INPUT", 2 for "OUTPUT", 3 for "FORWARD" when the table has that hook, else 0. */
int arptc_builtin(const char* chain, const struct arptc_handle* handle);

/* Starts an iteration over the builtin chains and then the user chains, sorted by name. */
const char* arptc_first_chain(struct arptc_handle** handle);

/* The next chain's name, or NULL after the last. */
const char* arptc_next_chain(struct arptc_handle** handle);

/* The chain's first rule. A chain without rules gives NULL and leaves errno alone. */
const struct arpt_entry* arptc_first_rule(const char* chain, struct arptc_handle** handle);

/* The next rule of the same chain, or NULL after the last. */
const struct arpt_entry* arptc_next_rule(const struct arpt_entry* previous,
                                         struct arptc_handle** handle);

/* The name of the rule's target, as an edit would name it. */
const char* arptc_get_target(const struct arpt_entry* rule, struct arptc_handle** handle);

/* A builtin chain's policy and its counters. Any other name gives NULL and leaves errno alone. */
const char* arptc_get_policy(const char* chain, struct xt_counters* counters,
                             struct arptc_handle** handle);

/* Counts the rules that jump to the chain. */
int arptc_get_references(unsigned int* count, const char* chain, struct arptc_handle** handle);

/* ---- Rules ----
 *
 * A rule is an entry with its target at target_offset, next_offset bytes in all; every size is
 * rounded with XT_ALIGN. The target's name says what the rule does:
 *
 *   "ACCEPT", "DROP", "QUEUE", "RETURN"   that verdict
 *   a user chain                          jump to it
 *   ""                                    only count, and go on with the next rule
 *   anything else but "ERROR"             an extension target of the kernel, in the given revision
 *
 * The first three kinds need a struct xt_standard_target, whose verdict the library fills in when
 * it adds the rule. A rule that does not fit this description gives EINVAL. An added rule starts
 * from the counters stored in it.
 */

/* Adds the rule so that it has this number; the number of rules in the chain appends. */
int arptc_insert_entry(const char* chain, struct arpt_entry* rule, unsigned int number,
                       struct arptc_handle** handle);

/* Puts the rule in the place of the one with this number. */
int arptc_replace_entry(const char* chain, struct arpt_entry* rule, unsigned int number,
                        struct arptc_handle** handle);

/* Adds the rule at the chain's end. */
int arptc_append_entry(const char* chain, struct arpt_entry* rule, struct arptc_handle** handle);

/* Deletes the first rule with the same match and target. The mask is laid out like the rule; only
 * its bytes over the target's data are read, and they select the bits to compare there. */
int arptc_delete_entry(const char* chain, const struct arpt_entry* rule, const unsigned char* mask,
                       struct arptc_handle** handle);

/* Deletes the rule with this number. */
int arptc_delete_num_entry(const char* chain, unsigned int number, struct arptc_handle** handle);

/* Deletes all the chain's rules. */
int arptc_flush_entries(const char* chain, struct arptc_handle** handle);

/* Always fails with ENOSYS. */
const char* arptc_check_packet(const char* chain, const struct arpt_entry* packet,
                               struct arptc_handle** handle);

/* ---- Chains ---- */

/* Adds an empty user chain. The name of a chain or of a verdict gives EEXIST. */
int arptc_create_chain(const char* chain, struct arptc_handle** handle);

/* Deletes a user chain that no rule jumps to (EMLINK) and that is empty (ENOTEMPTY). */
int arptc_delete_chain(const char* chain, struct arptc_handle** handle);

/* Renames a user chain; jumps to it follow. */
int arptc_rename_chain(const char* old_name, const char* new_name, struct arptc_handle** handle);

/* Sets a builtin chain's policy, "ACCEPT" or "DROP", and its counters (NULL: zero). */
int arptc_set_policy(const char* chain, const char* policy, const struct xt_counters* counters,
                     struct arptc_handle** handle);

/* ---- Counters ----
 *
 * The number after a chain's last rule means its policy or, in a user chain, its closing RETURN.
 */

/* The counters of the snapshot, or those that were set since. Zeroing does not show here. */
struct xt_counters* arptc_read_counter(const char* chain, unsigned int number,
                                       struct arptc_handle** handle);

/* Makes the rule count from the moment of the snapshot, unless its counters were set. */
int arptc_zero_counter(const char* chain, unsigned int number, struct arptc_handle** handle);

/* arptc_zero_counter for all the chain's rules and its policy. */
int arptc_zero_entries(const char* chain, struct arptc_handle** handle);

/* Makes the rule start from these counters at the commit. */
int arptc_set_counter(const char* chain, unsigned int number, const struct xt_counters* counters,
                      struct arptc_handle** handle);

/* ---- Diagnostics ---- */

/* The message for an errno value, as it applies to the last arptc_init, edit, counter call or
 * commit. */
const char* arptc_strerror(int error);

/* Prints the whole table on standard output. The result has no meaning. */
int dump_entries(const struct arptc_handle* handle);

#ifdef __cplusplus
}
#endif
