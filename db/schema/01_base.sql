-- Schemas, domain types and the id generator of the workshop installation.
--
-- The system owns the schema accounts_dep; the other schemas belong to the
-- enterprise installation that shares the database (workers' names,
-- classifier, goods, departments, staff positions, roles).
--
-- The files of db/schema make version 0 of the schema. They run in one
-- session, in file-name order, inside the transaction in which
-- scripts/db-upgrade records version 0, and each statement creates only what
-- is missing: on an empty database they make everything, on an
-- installation's database as it stands they add the system's additions (see
-- docs/database.md, "What an installation must have"), on a database made by
-- an earlier version of the system they add what that version lacked.

CREATE SCHEMA IF NOT EXISTS accounts_dep;
CREATE SCHEMA IF NOT EXISTS cmn_contractor;
CREATE SCHEMA IF NOT EXISTS cmn_classifier;
CREATE SCHEMA IF NOT EXISTS cmn_gds_and_srv;
CREATE SCHEMA IF NOT EXISTS cmn_department;
CREATE SCHEMA IF NOT EXISTS hrms_staffpos;
CREATE SCHEMA IF NOT EXISTS adm_role;

-- Integer domains of the installation. Worker numbers kept as text in
-- cmn_contractor.person.s_code are compared through them: s_code::t_id = w_id.
-- They live in public so that statements name them unqualified.
DO $$
BEGIN
    IF to_regtype('public.t_id') IS NULL THEN
        CREATE DOMAIN public.t_id AS integer;
    END IF;
    IF to_regtype('public.t_integer') IS NULL THEN
        CREATE DOMAIN public.t_integer AS integer;
    END IF;
END
$$;

-- Ids 7777 and 7778 are reserved for the two kinds of hourly work
-- (7777 auxiliary works, 7778 average piecework): items, operation kinds,
-- operations and their norm rows with these ids are pseudo records that
-- exist once per installation. Key defaults draw through next_id so that a
-- sequence passing 7777 never hands these numbers to an ordinary row.
CREATE OR REPLACE FUNCTION public.next_id(seq regclass) RETURNS bigint
    LANGUAGE plpgsql VOLATILE AS $$
DECLARE
    v bigint;
BEGIN
    LOOP
        v := nextval(seq);
        EXIT WHEN v NOT IN (7777, 7778);
    END LOOP;
    RETURN v;
END
$$;

-- Day-first dates: the program writes dates as 'DD.MM.YYYY' text and sets
-- this style on its own connection; the database default makes psql sessions
-- read such texts the same way.
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET datestyle = %L', current_database(), 'ISO, DMY');
END
$$;

-- ---------------------------------------------------------------------------
-- What the next files use to complete tables that already exist. They are
-- temporary (pg_temp): they last as long as the session that applies the
-- schema and leave nothing behind in the database.

-- The key default of tab.col: next_id() of a sequence when reserved is true
-- (the tables whose ids 7777 and 7778 are pseudo records), nextval()
-- otherwise. A column that already draws from a sequence keeps it; one
-- without a default gets seq (made when missing); use_seq forces seq (the
-- workers draw from the contractors' sequence). The sequence is moved past
-- the largest id the table already holds, so that new rows never collide
-- with old ones. Answers the sequence.
CREATE FUNCTION pg_temp.key_default(tab regclass, col name, seq text, reserved boolean,
                                    use_seq boolean DEFAULT false) RETURNS regclass
    LANGUAGE plpgsql AS $$
DECLARE
    current_default text;
    drawn_from      regclass;
    largest         bigint;
BEGIN
    SELECT pg_get_expr(d.adbin, d.adrelid) INTO current_default
      FROM pg_attrdef d JOIN pg_attribute a ON a.attrelid = d.adrelid AND a.attnum = d.adnum
     WHERE d.adrelid = tab AND a.attname = col;
    IF NOT use_seq THEN
        drawn_from := substring(current_default FROM '^(?:public\.)?(?:next_id|nextval)\(''([^'']+)''::regclass\)$')::regclass;
    END IF;
    IF drawn_from IS NULL THEN
        IF to_regclass(seq) IS NULL THEN
            EXECUTE format('CREATE SEQUENCE %s AS integer OWNED BY %s.%I', seq, tab, col);
        END IF;
        drawn_from := seq::regclass;
    END IF;
    EXECUTE format('ALTER TABLE %s ALTER COLUMN %I SET DEFAULT %s(%L::regclass)',
                   tab, col, CASE WHEN reserved THEN 'next_id' ELSE 'nextval' END, drawn_from::text);
    -- next_id never hands out the reserved ids, so the pseudo records do not move the sequence.
    EXECUTE format('SELECT max(%1$I) FROM %2$s WHERE NOT %3$L OR %1$I NOT IN (7777, 7778)', col, tab, reserved)
       INTO largest;
    IF largest > coalesce(pg_sequence_last_value(drawn_from), 0) THEN
        PERFORM setval(drawn_from, largest);
    END IF;
    RETURN drawn_from;
END
$$;

-- The primary key on cols, when the table has none. The statements of the
-- hours sheet and the average rate group by the key; a table whose ids are
-- not unique stops the upgrade here with the server's message.
CREATE FUNCTION pg_temp.primary_key(tab regclass, cols text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = tab AND contype = 'p') THEN
        EXECUTE format('ALTER TABLE %s ADD PRIMARY KEY (%s)', tab, cols);
    END IF;
END
$$;

-- The foreign key name on tab, when the table has no constraint of that name.
-- Rows that break it already (an installation's old orphans) do not stop the
-- upgrade: the key is then left unchecked for them (NOT VALID) and guards
-- every new row; a warning names it.
CREATE FUNCTION pg_temp.foreign_key(tab regclass, name text, definition text) RETURNS void
    LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_constraint WHERE conrelid = tab AND conname = name) THEN
        RETURN;
    END IF;
    EXECUTE format('ALTER TABLE %s ADD CONSTRAINT %I %s NOT VALID', tab, name, definition);
    BEGIN
        EXECUTE format('ALTER TABLE %s VALIDATE CONSTRAINT %I', tab, name);
    EXCEPTION WHEN foreign_key_violation THEN
        RAISE WARNING 'ключ % таблицы % не проверен на старых строках: %', name, tab, SQLERRM;
    END;
END
$$;
