// The core as a WebAssembly module for the web page: one session of the program, played by the
// page's events as lines of the driver's protocol (wasm_calls.h says how the page calls it).

#include "page_session.h"
#include "wasm_calls.h"

namespace {

duskarn::web::PageSession& session() {
    static duskarn::web::PageSession page;
    return page;
}

} // namespace

// The page's calls, each as PageSession's function of the same name.
DUSKARN_CALL(play, session().play(input()))
DUSKARN_CALL(dump, session().dump())
// The argument: "1" when the character shown before is kept, which the notice then says.
DUSKARN_CALL(changes, session().changes(input() == "1"))
DUSKARN_CALL(now, session().now(input()))
DUSKARN_CALL(nowComplete, session().now(input(), duskarn::layout::ChangeDetail::Complete))
DUSKARN_CALL(character, session().character())
DUSKARN_CALL(open, session().open(input()))
DUSKARN_CALL(limits, duskarn::web::PageSession::limits())
DUSKARN_CALL(link, session().link())
DUSKARN_CALL(openLink, session().openLink(input()))
DUSKARN_CALL(restore, session().restore(input()))
DUSKARN_CALL(identity, session().identity())
DUSKARN_CALL(status, session().status())
DUSKARN_CALL(summary, session().summary(input()))
DUSKARN_CALL(table, session().table())
DUSKARN_CALL(tableLine, session().playTable(input()))
DUSKARN_CALL(notes, session().setNotes(input()))

