// The Ask chat list and each chat's messages in the local database: a mirror of the server
// shown first, never the authority. Outside the desktop shell there is no database: reads
// answer nothing and writes do nothing.
import type { SqlDatabase } from "@shell/sql";
import { getDatabase } from "../../../shared/database/get-database";
import {
  parseJsonOrNull,
  stringifyJsonOrNull,
  timestampOrNow,
} from "../../../shared/local-cache/json-columns";
import { askRole, sessionTitle } from "../lib/normalize";
import type { AskMessage, AskSession } from "../types";

interface SessionRow {
  id: string;
  title: string | null;
  created_at: string;
  updated_at: string;
  last_message_at: string | null;
  last_message_preview: string | null;
  last_message_role: string | null;
  message_count: number | null;
}

interface MessageRow {
  id: string;
  session_id: string;
  role: string;
  content: string;
  created_at: string | null;
  updated_at: string | null;
  error: string | null;
  source_recordings_json: string | null;
  source_tags_json: string | null;
  source_speakers_json: string | null;
}

const SESSION_UPSERT = `INSERT INTO ask_murvel_sessions (id, title, created_at, updated_at,
    last_message_at, last_message_preview, last_message_role, message_count, local_updated_at)
  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, strftime('%s','now'))
  ON CONFLICT(id) DO UPDATE SET title = excluded.title, created_at = excluded.created_at,
    updated_at = excluded.updated_at, last_message_at = excluded.last_message_at,
    last_message_preview = excluded.last_message_preview,
    last_message_role = excluded.last_message_role, message_count = excluded.message_count,
    local_updated_at = excluded.local_updated_at`;

const MESSAGE_UPSERT = `INSERT INTO ask_murvel_messages (id, session_id, role, content,
    created_at, updated_at, error, source_recordings_json, source_tags_json,
    source_speakers_json, local_updated_at)
  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, strftime('%s','now'))
  ON CONFLICT(id) DO UPDATE SET session_id = excluded.session_id, role = excluded.role,
    content = excluded.content, created_at = excluded.created_at,
    updated_at = excluded.updated_at, error = excluded.error,
    source_recordings_json = excluded.source_recordings_json,
    source_tags_json = excluded.source_tags_json,
    source_speakers_json = excluded.source_speakers_json,
    local_updated_at = excluded.local_updated_at`;

const SESSION_SELECT = `SELECT id, title, created_at, updated_at, last_message_at,
    last_message_preview, last_message_role, message_count
  FROM ask_murvel_sessions
  ORDER BY COALESCE(last_message_at, updated_at) DESC, id ASC`;

const MESSAGE_SELECT = `SELECT id, session_id, role, content, created_at, updated_at, error,
    source_recordings_json, source_tags_json, source_speakers_json
  FROM ask_murvel_messages WHERE session_id = $1
  ORDER BY COALESCE(created_at, updated_at, local_updated_at) ASC, id ASC`;

function sessionFromRow(row: SessionRow): AskSession {
  return {
    id: row.id,
    title: sessionTitle(row.title),
    createdAt: row.created_at,
    updatedAt: row.updated_at,
    lastMessageAt: row.last_message_at ?? null,
    lastMessagePreview: row.last_message_preview ?? null,
    lastMessageRole: askRole(row.last_message_role),
    ...(row.message_count === null ? {} : { messageCount: row.message_count }),
  };
}

function messageFromRow(row: MessageRow): AskMessage {
  const message: AskMessage = {
    id: row.id,
    sessionId: row.session_id,
    role: askRole(row.role) ?? "assistant",
    content: row.content,
  };
  if (row.created_at !== null) message.createdAt = row.created_at;
  if (row.updated_at !== null) message.updatedAt = row.updated_at;
  if (row.error !== null) message.error = row.error;
  const recordings = parseJsonOrNull<AskMessage["sourceRecordings"]>(row.source_recordings_json);
  const tags = parseJsonOrNull<AskMessage["sourceTags"]>(row.source_tags_json);
  const speakers = parseJsonOrNull<AskMessage["sourceSpeakers"]>(row.source_speakers_json);
  if (recordings) message.sourceRecordings = recordings;
  if (tags) message.sourceTags = tags;
  if (speakers) message.sourceSpeakers = speakers;
  return message;
}

function upsertSession(db: SqlDatabase, session: AskSession) {
  const createdAt = timestampOrNow(session.createdAt);
  return db.execute(SESSION_UPSERT, [
    session.id,
    session.title ?? null,
    createdAt,
    timestampOrNow(session.updatedAt || createdAt),
    session.lastMessageAt ?? null,
    session.lastMessagePreview ?? null,
    session.lastMessageRole ?? null,
    session.messageCount ?? null,
  ]);
}

function upsertMessage(db: SqlDatabase, sessionId: string, message: AskMessage) {
  return db.execute(MESSAGE_UPSERT, [
    message.id,
    sessionId,
    message.role,
    message.content,
    message.createdAt ?? null,
    message.updatedAt ?? null,
    message.error ?? null,
    stringifyJsonOrNull(message.sourceRecordings),
    stringifyJsonOrNull(message.sourceTags),
    stringifyJsonOrNull(message.sourceSpeakers),
  ]);
}

export async function loadCachedAskSessions(): Promise<AskSession[]> {
  const db = await getDatabase();
  if (!db) return [];
  return (await db.select<SessionRow>(SESSION_SELECT)).map(sessionFromRow);
}

/**
 * Makes the cached list the server's first page, in one transaction. Rows are upserted, not
 * deleted and written again: deleting a chat's row would take its cached messages with it.
 * Rows named in `keepIds` (the open chat) stay even when the page does not list them.
 */
export async function replaceCachedAskSessions(
  sessions: AskSession[],
  keepIds: string[] = [],
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.transaction(async (tx) => {
    for (const session of sessions) await upsertSession(tx, session);
    const kept = [...sessions.map((session) => session.id), ...keepIds];
    await tx.execute(
      "DELETE FROM ask_murvel_sessions WHERE id NOT IN (SELECT value FROM json_each($1))",
      [JSON.stringify(kept)],
    );
  });
}

export async function saveCachedAskSessions(sessions: AskSession[]): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.transaction(async (tx) => {
    for (const session of sessions) await upsertSession(tx, session);
  });
}

export async function saveCachedAskSession(session: AskSession): Promise<void> {
  const db = await getDatabase();
  if (db) await upsertSession(db, session);
}

export async function deleteCachedAskSession(sessionId: string): Promise<void> {
  const db = await getDatabase();
  if (db) await db.execute("DELETE FROM ask_murvel_sessions WHERE id = $1", [sessionId]);
}

export async function loadCachedAskMessages(sessionId: string): Promise<AskMessage[]> {
  const db = await getDatabase();
  if (!db) return [];
  return (await db.select<MessageRow>(MESSAGE_SELECT, [sessionId])).map(messageFromRow);
}

/**
 * Every message goes under `sessionId`, whatever its own says; one without an id is skipped.
 * Messages need their chat's row: `session`, when given, is written first unless a row exists.
 */
export async function replaceCachedAskMessages(
  sessionId: string,
  messages: AskMessage[],
  session?: AskSession,
): Promise<void> {
  const db = await getDatabase();
  if (!db) return;
  await db.transaction(async (tx) => {
    if (session?.id === sessionId) {
      const [row] = await tx.select<{ id: string }>(
        "SELECT id FROM ask_murvel_sessions WHERE id = $1",
        [sessionId],
      );
      if (!row) await upsertSession(tx, session);
    }
    await tx.execute("DELETE FROM ask_murvel_messages WHERE session_id = $1", [sessionId]);
    for (const message of messages) {
      if (message.id) await upsertMessage(tx, sessionId, message);
    }
  });
}

export async function deleteCachedAskMessages(sessionId: string): Promise<void> {
  const db = await getDatabase();
  if (db) await db.execute("DELETE FROM ask_murvel_messages WHERE session_id = $1", [sessionId]);
}
