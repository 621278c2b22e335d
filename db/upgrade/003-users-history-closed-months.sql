-- Pay records people can trust: named users, a history of every change of
-- the records that make pay, and closed months. The rules live here, in
-- triggers, so that every writer obeys them: the windows, the command line,
-- an older build still running at a workstation, a script in psql.

-- ---------------------------------------------------------------------------
-- Users
--
-- Each person who logs in has a row: a name, a role and a login code kept
-- only as a salted hash. A code names one person: no two active users share
-- it (user_save refuses). There is always an active administrator.

CREATE TABLE IF NOT EXISTS accounts_dep.app_user (
    id         serial PRIMARY KEY,
    name       varchar(254) NOT NULL CHECK (btrim(name) <> ''),
    role       varchar(20)  NOT NULL
               CHECK (role IN ('administrator', 'planner', 'shift_leader', 'storekeeper')),
    code_salt  text         NOT NULL,
    code_hash  text         NOT NULL,
    active     boolean      NOT NULL DEFAULT true,
    created_at timestamptz  NOT NULL DEFAULT now()
);
COMMENT ON TABLE accounts_dep.app_user IS
    'Users of the program: name, role, login code as salted SHA-256, active flag.';

CREATE OR REPLACE FUNCTION accounts_dep.code_hash(salt text, code text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT AS $$
    SELECT encode(sha256(convert_to(salt || ':' || code, 'UTF8')), 'hex')
$$;

-- The active user whose code this is, if any (the login window's look-up).
CREATE OR REPLACE FUNCTION accounts_dep.user_by_code(code text)
    RETURNS TABLE (id integer, name varchar, role varchar)
    LANGUAGE sql STABLE STRICT AS $$
    SELECT u.id, u.name, u.role
      FROM accounts_dep.app_user u
     WHERE u.active AND u.code_hash = accounts_dep.code_hash(u.code_salt, btrim(code))
     ORDER BY u.id
     LIMIT 1
$$;

-- Adds (p_id null) or changes a user and answers its id. A null code keeps
-- the code a user has; a new user needs one, and so does a user switched on
-- again (its old code may have been given to somebody else meanwhile).
-- Errors carry SQLSTATE VA010 with a Russian message.
CREATE OR REPLACE FUNCTION accounts_dep.user_save(p_id integer, p_name text, p_role text,
                                                   p_code text, p_active boolean)
    RETURNS integer LANGUAGE plpgsql AS $$
DECLARE
    code   text := nullif(btrim(coalesce(p_code, '')), '');
    salt   text;
    was    accounts_dep.app_user%ROWTYPE;
    result integer;
BEGIN
    IF btrim(coalesce(p_name, '')) = '' THEN
        RAISE EXCEPTION 'Не задано имя пользователя.' USING ERRCODE = 'VA010';
    END IF;
    IF p_id IS NOT NULL THEN
        SELECT * INTO was FROM accounts_dep.app_user WHERE id = p_id FOR UPDATE;
        IF NOT FOUND THEN
            RAISE EXCEPTION 'Пользователь удалён на другом рабочем месте.' USING ERRCODE = 'VA010';
        END IF;
    END IF;
    IF code IS NULL AND (p_id IS NULL OR (p_active AND NOT was.active)) THEN
        RAISE EXCEPTION 'Задайте код входа: он нужен новому пользователю и пользователю, которого включают снова.'
              USING ERRCODE = 'VA010';
    END IF;
    -- One code, one person: codes are compared hash by hash with every other
    -- active user, under a lock that keeps two saves of the same code apart.
    PERFORM pg_advisory_xact_lock(hashtext('accounts_dep.app_user codes'));
    IF code IS NOT NULL AND p_active AND EXISTS (
            SELECT 1 FROM accounts_dep.app_user u
             WHERE u.active AND u.id IS DISTINCT FROM p_id
               AND u.code_hash = accounts_dep.code_hash(u.code_salt, code)) THEN
        RAISE EXCEPTION 'Этот код входа уже есть у другого пользователя: задайте другой.' USING ERRCODE = 'VA010';
    END IF;
    salt := CASE WHEN code IS NULL THEN NULL ELSE md5(gen_random_uuid()::text) END;
    IF p_id IS NULL THEN
        INSERT INTO accounts_dep.app_user (name, role, code_salt, code_hash, active)
        VALUES (btrim(p_name), p_role, salt, accounts_dep.code_hash(salt, code), p_active)
        RETURNING id INTO result;
    ELSE
        UPDATE accounts_dep.app_user
           SET name = btrim(p_name), role = p_role, active = p_active,
               code_salt = coalesce(salt, code_salt),
               code_hash = coalesce(accounts_dep.code_hash(salt, code), code_hash)
         WHERE id = p_id
        RETURNING id INTO result;
    END IF;
    RETURN result;
END
$$;

-- The last active administrator stays: nobody can switch it off, take its
-- role or delete it.
CREATE OR REPLACE FUNCTION accounts_dep.app_user_keep_administrator() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM accounts_dep.app_user WHERE active AND role = 'administrator') THEN
        RAISE EXCEPTION 'Нельзя отключить последнего администратора или снять с него роль.'
              USING ERRCODE = 'VA010';
    END IF;
    RETURN NULL;
END
$$;
DROP TRIGGER IF EXISTS app_user_keep_administrator ON accounts_dep.app_user;
CREATE TRIGGER app_user_keep_administrator
    AFTER UPDATE OR DELETE ON accounts_dep.app_user
    FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.app_user_keep_administrator();

-- The five codes the login window always knew become the first users, so
-- that an installation that does nothing keeps working as before.
DO $$
DECLARE
    r record;
BEGIN
    IF NOT EXISTS (SELECT 1 FROM accounts_dep.app_user) THEN
        FOR r IN SELECT * FROM (VALUES
                (1, 'Администратор', 'administrator', '57316204'),
                (2, 'Администратор 2', 'administrator', '5829'),
                (3, 'Плановик', 'planner', 'planer'),
                (4, 'Мастер смены', 'shift_leader', 'vostrel'),
                (5, 'Кладовщик', 'storekeeper', 'kordo')) AS v(n, name, role, code)
             ORDER BY n LOOP
            PERFORM accounts_dep.user_save(NULL, r.name, r.role, r.code, true);
        END LOOP;
    END IF;
END
$$;

-- ---------------------------------------------------------------------------
-- Who is working
--
-- After the login the program sets varnek.user_id and varnek.user_name for
-- its session (and again after a reconnect) and varnek.host to the
-- workstation's host name. A session without them (psql, another program) is
-- known by its database user and the address it came from.

CREATE OR REPLACE FUNCTION accounts_dep.session_user_id() RETURNS integer
    LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('varnek.user_id', true), '')::integer
$$;

CREATE OR REPLACE FUNCTION accounts_dep.session_user_name() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('varnek.user_name', true), '')
$$;

CREATE OR REPLACE FUNCTION accounts_dep.session_host() RETURNS text
    LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('varnek.host', true), ''),
                    host(inet_client_addr()), '[local]')
$$;

-- ---------------------------------------------------------------------------
-- History
--
-- One row per change of a record: when (server time), who, which table and
-- record, what happened (insert, update, delete) and, per changed field, its
-- old and new value: changes = {"field": [old, new], ...}. Rows are only
-- ever added.

CREATE TABLE IF NOT EXISTS accounts_dep.history (
    id         bigserial PRIMARY KEY,
    at         timestamptz NOT NULL DEFAULT clock_timestamp(),
    user_id    integer,
    user_name  varchar(254),
    db_user    text NOT NULL DEFAULT session_user,
    host       text,
    table_name text NOT NULL,
    record_id  text NOT NULL,
    action     varchar(6) NOT NULL CHECK (action IN ('insert', 'update', 'delete')),
    changes    jsonb NOT NULL
);
COMMENT ON TABLE accounts_dep.history IS
    'Every insert, change and delete of the records that make pay; rows are only added.';
CREATE INDEX IF NOT EXISTS history_record_idx ON accounts_dep.history (table_name, record_id, id);
CREATE INDEX IF NOT EXISTS history_at_idx ON accounts_dep.history (at);
CREATE INDEX IF NOT EXISTS history_user_at_idx ON accounts_dep.history (user_id, at);

-- The history trigger. Argument 0: the key column; arguments 1..: columns
-- whose values are never written out (a changed one shows as "***").
CREATE OR REPLACE FUNCTION accounts_dep.history_record() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    before  jsonb := CASE WHEN TG_OP <> 'INSERT' THEN to_jsonb(OLD) END;
    after   jsonb := CASE WHEN TG_OP <> 'DELETE' THEN to_jsonb(NEW) END;
    key     text := TG_ARGV[0];
    hidden  text[] := TG_ARGV[1:];
    diff    jsonb;
BEGIN
    SELECT jsonb_object_agg(k, CASE WHEN k = ANY (hidden) THEN '["***", "***"]'::jsonb
                                    ELSE jsonb_build_array(before -> k, after -> k) END)
      INTO diff
      FROM (SELECT jsonb_object_keys(coalesce(after, before)) AS k) keys
     WHERE (before -> k) IS DISTINCT FROM (after -> k);
    IF diff IS NULL THEN
        RETURN NULL; -- an update that changed nothing
    END IF;
    INSERT INTO accounts_dep.history (user_id, user_name, host, table_name, record_id, action, changes)
    VALUES (accounts_dep.session_user_id(), accounts_dep.session_user_name(), accounts_dep.session_host(),
            TG_TABLE_SCHEMA || '.' || TG_TABLE_NAME,
            coalesce(after, before) ->> key, lower(TG_OP), diff);
    RETURN NULL;
END
$$;

CREATE OR REPLACE FUNCTION accounts_dep.history_append_only() RETURNS trigger
    LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'История изменений только пополняется: её записи нельзя менять или удалять.'
          USING ERRCODE = 'VA011';
END
$$;
DROP TRIGGER IF EXISTS history_append_only ON accounts_dep.history;
CREATE TRIGGER history_append_only
    BEFORE UPDATE OR DELETE ON accounts_dep.history
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_append_only();
DROP TRIGGER IF EXISTS history_no_truncate ON accounts_dep.history;
CREATE TRIGGER history_no_truncate
    BEFORE TRUNCATE ON accounts_dep.history
    FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.history_append_only();

DO $$
DECLARE
    t record;
BEGIN
    FOR t IN SELECT * FROM (VALUES
            ('accounts_dep.smena', 'id', ''),
            ('accounts_dep.fatigue', 'id', ''),
            ('accounts_dep.norm', 'id', ''),
            ('accounts_dep.oper', 'id', ''),
            ('accounts_dep.vid_oper', 'id', ''),
            ('accounts_dep.person', 'id', ''),
            ('cmn_gds_and_srv.gds_and_srv', 'id', ''),
            ('cmn_classifier.item', 'id', ''),
            ('accounts_dep.app_user', 'id', ', ''code_salt'', ''code_hash''')) AS v(tab, key, hidden) LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS history_record ON %s', t.tab);
        EXECUTE format('CREATE TRIGGER history_record AFTER INSERT OR UPDATE OR DELETE ON %s '
                       'FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record(%L%s)',
                       t.tab, t.key, t.hidden);
    END LOOP;
END
$$;

-- ---------------------------------------------------------------------------
-- Closed months
--
-- The administrator closes a month once it is paid. In a closed month no
-- shift record or auxiliary work record is added, changed, moved in or out,
-- accepted or deleted, and its hours grid is not rebuilt (the average rate
-- writes the records, so it is refused too). Reopening allows it again.
-- Closing and reopening are in the history (table month_state).

CREATE TABLE IF NOT EXISTS accounts_dep.month_state (
    id         serial PRIMARY KEY,
    year       integer NOT NULL,
    month      integer NOT NULL CHECK (month BETWEEN 1 AND 12),
    closed     boolean NOT NULL,
    changed_by varchar(254),
    changed_at timestamptz NOT NULL DEFAULT now(),
    UNIQUE (year, month)
);
COMMENT ON TABLE accounts_dep.month_state IS
    'Closed months: no record of a closed month may be written.';

CREATE OR REPLACE FUNCTION accounts_dep.month_name(m integer) RETURNS text
    LANGUAGE sql IMMUTABLE AS $$
    SELECT (ARRAY['Январь', 'Февраль', 'Март', 'Апрель', 'Май', 'Июнь', 'Июль', 'Август',
                  'Сентябрь', 'Октябрь', 'Ноябрь', 'Декабрь'])[m]
$$;

-- Raises the closed-month refusal (SQLSTATE VA001) when month m of year y is closed.
CREATE OR REPLACE FUNCTION accounts_dep.check_month_open(y integer, m integer) RETURNS void
    LANGUAGE plpgsql STABLE AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM accounts_dep.month_state s WHERE s.year = y AND s.month = m AND s.closed) THEN
        RAISE EXCEPTION 'Месяц % % закрыт: его записи и табель изменять нельзя.', accounts_dep.month_name(m), y
              USING ERRCODE = 'VA001',
                    HINT = 'Месяц открывает администратор: "Табель" - "Закрытие месяца".';
    END IF;
END
$$;

-- The guard on the records and the hours grid. Argument 0: 'date' and the
-- date column, or 'month' for the hours grid's month and year columns.
CREATE OR REPLACE FUNCTION accounts_dep.closed_month_guard() RETURNS trigger
    LANGUAGE plpgsql AS $$
DECLARE
    col     text := TG_ARGV[1];
    d_old   date;
    d_new   date;
BEGIN
    IF TG_ARGV[0] = 'date' THEN
        IF TG_OP <> 'INSERT' THEN
            EXECUTE format('SELECT ($1).%I', col) INTO d_old USING OLD;
        END IF;
        IF TG_OP <> 'DELETE' THEN
            EXECUTE format('SELECT ($1).%I', col) INTO d_new USING NEW;
        END IF;
    ELSE
        IF TG_OP <> 'INSERT' THEN
            d_old := make_date(OLD.year, OLD.month, 1);
        END IF;
        IF TG_OP <> 'DELETE' THEN
            d_new := make_date(NEW.year, NEW.month, 1);
        END IF;
    END IF;
    IF d_old IS NOT NULL THEN
        PERFORM accounts_dep.check_month_open(extract(year FROM d_old)::integer, extract(month FROM d_old)::integer);
    END IF;
    IF d_new IS NOT NULL AND d_new IS DISTINCT FROM d_old THEN
        PERFORM accounts_dep.check_month_open(extract(year FROM d_new)::integer, extract(month FROM d_new)::integer);
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END
$$;

DROP TRIGGER IF EXISTS closed_month_guard ON accounts_dep.smena;
CREATE TRIGGER closed_month_guard BEFORE INSERT OR UPDATE OR DELETE ON accounts_dep.smena
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.closed_month_guard('date', 'data');
DROP TRIGGER IF EXISTS closed_month_guard ON accounts_dep.fatigue;
CREATE TRIGGER closed_month_guard BEFORE INSERT OR UPDATE OR DELETE ON accounts_dep.fatigue
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.closed_month_guard('date', 'd_date');
DROP TRIGGER IF EXISTS closed_month_guard ON accounts_dep.h_tabel;
CREATE TRIGGER closed_month_guard BEFORE INSERT OR UPDATE OR DELETE ON accounts_dep.h_tabel
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.closed_month_guard('month');

-- Closing and reopening: the state, who changed it and when; the history
-- keeps every change.
CREATE OR REPLACE FUNCTION accounts_dep.set_month_closed(y integer, m integer, p_closed boolean) RETURNS void
    LANGUAGE plpgsql AS $$
DECLARE
    who text := coalesce(accounts_dep.session_user_name(), session_user || ' @ ' || accounts_dep.session_host());
BEGIN
    IF m NOT BETWEEN 1 AND 12 OR y NOT BETWEEN 1900 AND 9999 THEN
        RAISE EXCEPTION 'Нет такого месяца: %.%', m, y USING ERRCODE = 'VA010';
    END IF;
    INSERT INTO accounts_dep.month_state AS s (year, month, closed, changed_by, changed_at)
    VALUES (y, m, p_closed, who, now())
    ON CONFLICT (year, month) DO UPDATE
       SET closed = EXCLUDED.closed, changed_by = EXCLUDED.changed_by, changed_at = EXCLUDED.changed_at
     WHERE s.closed IS DISTINCT FROM EXCLUDED.closed;
END
$$;

DROP TRIGGER IF EXISTS history_record ON accounts_dep.month_state;
CREATE TRIGGER history_record AFTER INSERT OR UPDATE OR DELETE ON accounts_dep.month_state
    FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');
