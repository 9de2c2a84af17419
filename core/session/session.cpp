/*
 * Creates and destroys the process's session, keeps the pointer to it, and builds the paths of its
 * user and shared folders. Most starting values come from the member initialisers in the struct;
 * SessionInit adds the task bar height before SessionCreate publishes the record.
 */
#include "core/session/session.h"

#include "core/session/alias.h"
#include "core/session/command.h"
#include "core/session/var.h"

namespace {
Session* g_session = nullptr;
}

Session* SessionGet() {
    return g_session;
}
void SessionSet(Session* session) {
    g_session = session;
}

Session* SessionCreate() {
    Session* s = new Session();
    SessionInit(s);
    SessionSet(s);
    return s;
}

void SessionDestroy(Session* session) {
    if (!session) return;
    // File lists still open: their records (a front end has let go of its part by now).
    while (FlistWindow* list = FlistPop(session))
        if (session->views.flistFree) session->views.flistFree(session, list);
    // The file lists go first because flistFree is handed the session, whose variables, queue and
    // aliases still exist at that point.
    VarStoreFree(session);
    CommandQueueFree(session);
    AliasListFree(&session->aliasCmds);
    AliasListFree(&session->aliasProfs);
    if (g_session == session) g_session = nullptr;
    delete session;
}

void SessionInit(Session* session) {
    session->taskBarHeight = 20;
}

std::string UserFolderPath(const Session* session, const char* sub) {
    return session->rwRoot + "/" + sub + "/" + session->userName;
}

std::string AllUsersFolderPath(const Session* session, const char* sub) {
    return session->rwRoot + "/" + sub + "/AllUsers";
}
