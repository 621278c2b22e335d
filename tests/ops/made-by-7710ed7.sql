--
-- PostgreSQL database dump
--

\restrict xbUh3lyZetA1Grvy4E0Xu0JBEyFatjedUFICJcu4Zcpt6WOQB252hfJ6cxuLtkH

-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: accounts_dep; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA accounts_dep;


--
-- Name: adm_role; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA adm_role;


--
-- Name: cmn_classifier; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_classifier;


--
-- Name: cmn_contractor; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_contractor;


--
-- Name: cmn_department; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_department;


--
-- Name: cmn_gds_and_srv; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA cmn_gds_and_srv;


--
-- Name: hrms_staffpos; Type: SCHEMA; Schema: -; Owner: -
--

CREATE SCHEMA hrms_staffpos;


--
-- Name: t_id; Type: DOMAIN; Schema: public; Owner: -
--

CREATE DOMAIN public.t_id AS integer;


--
-- Name: t_integer; Type: DOMAIN; Schema: public; Owner: -
--

CREATE DOMAIN public.t_integer AS integer;


--
-- Name: app_user_keep_administrator(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.app_user_keep_administrator() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM accounts_dep.app_user WHERE active AND role = 'administrator') THEN
        RAISE EXCEPTION 'Нельзя отключить последнего администратора или снять с него роль.'
              USING ERRCODE = 'VA010';
    END IF;
    RETURN NULL;
END
$$;


--
-- Name: check_month_open(integer, integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.check_month_open(y integer, m integer) RETURNS void
    LANGUAGE plpgsql STABLE
    AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM accounts_dep.month_state s WHERE s.year = y AND s.month = m AND s.closed) THEN
        RAISE EXCEPTION 'Месяц % % закрыт: его записи и табель изменять нельзя.', accounts_dep.month_name(m), y
              USING ERRCODE = 'VA001',
                    HINT = 'Месяц открывает администратор: "Табель" - "Закрытие месяца".';
    END IF;
END
$$;


--
-- Name: closed_month_guard(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.closed_month_guard() RETURNS trigger
    LANGUAGE plpgsql
    AS $_$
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
$_$;


--
-- Name: code_hash(text, text); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.code_hash(salt text, code text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT
    AS $$
    SELECT encode(sha256(convert_to(salt || ':' || code, 'UTF8')), 'hex')
$$;


--
-- Name: history_append_only(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.history_append_only() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    RAISE EXCEPTION 'История изменений только пополняется: её записи нельзя менять или удалять.'
          USING ERRCODE = 'VA011';
END
$$;


--
-- Name: history_record(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.history_record() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: month_name(integer); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.month_name(m integer) RETURNS text
    LANGUAGE sql IMMUTABLE
    AS $$
    SELECT (ARRAY['Январь', 'Февраль', 'Март', 'Апрель', 'Май', 'Июнь', 'Июль', 'Август',
                  'Сентябрь', 'Октябрь', 'Ноябрь', 'Декабрь'])[m]
$$;


--
-- Name: oper_first_norm(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.oper_first_norm() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    INSERT INTO accounts_dep.norm (o_id, norma, prize, price)
    VALUES (NEW.id, 0, 0, coalesce(NEW.cena_new, 0));
    RETURN NEW;
END
$$;


--
-- Name: person_mirror(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.person_mirror() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF TG_OP = 'DELETE' THEN
        DELETE FROM cmn_contractor.person WHERE id = OLD.id;
        RETURN OLD;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        UPDATE cmn_contractor.person
           SET id = NEW.id, s_caption = NEW.fio, s_code = NEW.id::text
         WHERE id = OLD.id;
        IF FOUND THEN
            RETURN NEW;
        END IF;
    END IF;
    INSERT INTO cmn_contractor.person (id, s_caption, s_code)
    VALUES (NEW.id, NEW.fio, NEW.id::text)
    ON CONFLICT (id) DO UPDATE SET s_caption = EXCLUDED.s_caption,
                                   s_code = EXCLUDED.s_code;
    RETURN NEW;
END
$$;


--
-- Name: session_host(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.session_host() RETURNS text
    LANGUAGE sql STABLE
    AS $$
    SELECT coalesce(nullif(current_setting('varnek.host', true), ''),
                    host(inet_client_addr()), '[local]')
$$;


--
-- Name: session_user_id(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.session_user_id() RETURNS integer
    LANGUAGE sql STABLE
    AS $$
    SELECT nullif(current_setting('varnek.user_id', true), '')::integer
$$;


--
-- Name: session_user_name(); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.session_user_name() RETURNS text
    LANGUAGE sql STABLE
    AS $$
    SELECT nullif(current_setting('varnek.user_name', true), '')
$$;


--
-- Name: set_month_closed(integer, integer, boolean); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.set_month_closed(y integer, m integer, p_closed boolean) RETURNS void
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: user_by_code(text); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.user_by_code(code text) RETURNS TABLE(id integer, name character varying, role character varying)
    LANGUAGE sql STABLE STRICT
    AS $$
    SELECT u.id, u.name, u.role
      FROM accounts_dep.app_user u
     WHERE u.active AND u.code_hash = accounts_dep.code_hash(u.code_salt, btrim(code))
     ORDER BY u.id
     LIMIT 1
$$;


--
-- Name: user_save(integer, text, text, text, boolean); Type: FUNCTION; Schema: accounts_dep; Owner: -
--

CREATE FUNCTION accounts_dep.user_save(p_id integer, p_name text, p_role text, p_code text, p_active boolean) RETURNS integer
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: next_id(regclass); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.next_id(seq regclass) RETURNS bigint
    LANGUAGE plpgsql
    AS $$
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


--
-- Name: ref_check_child(); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.ref_check_child() RETURNS trigger
    LANGUAGE plpgsql
    AS $_$
DECLARE
    child_col  text := TG_ARGV[0];
    parent_tab text := TG_ARGV[1];
    parent_col text := TG_ARGV[2];
    val        numeric;
    found_rows bigint := 0;
BEGIN
    EXECUTE format('SELECT ($1).%I::numeric', child_col) INTO val USING NEW;
    IF val IS NULL THEN
        RETURN NULL;
    END IF;
    -- The referenced row is locked against deletion until this transaction
    -- ends, as a declared foreign key does.
    IF val = trunc(val) AND val BETWEEN -2147483648 AND 2147483647 THEN
        EXECUTE format('SELECT 1 FROM %s WHERE %I = $1 FOR KEY SHARE', parent_tab, parent_col)
          USING val::integer;
        GET DIAGNOSTICS found_rows = ROW_COUNT;
    END IF;
    IF found_rows = 0 THEN
        RAISE EXCEPTION 'insert or update on table "%" violates reference "%"',
                        TG_TABLE_NAME, TG_NAME
              USING ERRCODE = 'foreign_key_violation',
                    DETAIL = format('Key (%s)=(%s) is not present in table "%s".',
                                    child_col, val, parent_tab);
    END IF;
    RETURN NULL;
END
$_$;


--
-- Name: ref_on_parent_delete(); Type: FUNCTION; Schema: public; Owner: -
--

CREATE FUNCTION public.ref_on_parent_delete() RETURNS trigger
    LANGUAGE plpgsql
    AS $_$
DECLARE
    child_tab  text := TG_ARGV[0];
    child_col  text := TG_ARGV[1];
    parent_col text := TG_ARGV[2];
    action     text := TG_ARGV[3];
    old_key    numeric;
    new_key    numeric;
    used       boolean;
BEGIN
    EXECUTE format('SELECT ($1).%I::numeric', parent_col) INTO old_key USING OLD;
    IF TG_OP = 'UPDATE' THEN
        EXECUTE format('SELECT ($1).%I::numeric', parent_col) INTO new_key USING NEW;
        IF new_key = old_key THEN
            RETURN NULL;
        END IF;
    END IF;
    IF action = 'cascade' AND TG_OP = 'DELETE' THEN
        EXECUTE format('DELETE FROM %s WHERE %I = $1', child_tab, child_col) USING old_key;
        RETURN NULL;
    END IF;
    EXECUTE format('SELECT EXISTS (SELECT 1 FROM %s WHERE %I = $1)', child_tab, child_col)
       INTO used USING old_key;
    IF used THEN
        RAISE EXCEPTION 'update or delete on table "%" violates reference "%" on table "%"',
                        TG_TABLE_NAME, TG_NAME, child_tab
              USING ERRCODE = 'foreign_key_violation',
                    DETAIL = format('Key (%s)=(%s) is still referenced from table "%s".',
                                    parent_col, old_key, child_tab);
    END IF;
    RETURN NULL;
END
$_$;


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: app_user; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.app_user (
    id integer NOT NULL,
    name character varying(254) NOT NULL,
    role character varying(20) NOT NULL,
    code_salt text NOT NULL,
    code_hash text NOT NULL,
    active boolean DEFAULT true NOT NULL,
    created_at timestamp with time zone DEFAULT now() NOT NULL,
    CONSTRAINT app_user_name_check CHECK ((btrim((name)::text) <> ''::text)),
    CONSTRAINT app_user_role_check CHECK (((role)::text = ANY ((ARRAY['administrator'::character varying, 'planner'::character varying, 'shift_leader'::character varying, 'storekeeper'::character varying])::text[])))
);


--
-- Name: TABLE app_user; Type: COMMENT; Schema: accounts_dep; Owner: -
--

COMMENT ON TABLE accounts_dep.app_user IS 'Users of the program: name, role, login code as salted SHA-256, active flag.';


--
-- Name: app_user_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.app_user_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: app_user_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.app_user_id_seq OWNED BY accounts_dep.app_user.id;


--
-- Name: fatigue; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.fatigue (
    id integer NOT NULL,
    id_nom numeric(15,0),
    id_o numeric(15,0),
    id_p numeric(15,0),
    d_date date,
    i_mnth integer,
    i_year integer,
    i_smena integer DEFAULT 1,
    cnt integer,
    price numeric(15,4),
    i_holiday integer DEFAULT 0,
    i_night integer DEFAULT 0
);


--
-- Name: fatigue_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.fatigue_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: fatigue_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.fatigue_id_seq OWNED BY accounts_dep.fatigue.id;


--
-- Name: h_tabel; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.h_tabel (
    id integer NOT NULL,
    w_id integer NOT NULL,
    month integer NOT NULL,
    year integer NOT NULL,
    smena integer DEFAULT 0 NOT NULL,
    i_type integer DEFAULT 0 NOT NULL,
    i_night integer DEFAULT 0 NOT NULL,
    id_nom numeric(15,0),
    d1 integer,
    d2 integer,
    d3 integer,
    d4 integer,
    d5 integer,
    d6 integer,
    d7 integer,
    d8 integer,
    d9 integer,
    d10 integer,
    d11 integer,
    d12 integer,
    d13 integer,
    d14 integer,
    d15 integer,
    d16 integer,
    d17 integer,
    d18 integer,
    d19 integer,
    d20 integer,
    d21 integer,
    d22 integer,
    d23 integer,
    d24 integer,
    d25 integer,
    d26 integer,
    d27 integer,
    d28 integer,
    d29 integer,
    d30 integer,
    d31 integer
);


--
-- Name: h_tabel_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.h_tabel_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: h_tabel_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.h_tabel_id_seq OWNED BY accounts_dep.h_tabel.id;


--
-- Name: history; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.history (
    id bigint NOT NULL,
    at timestamp with time zone DEFAULT clock_timestamp() NOT NULL,
    user_id integer,
    user_name character varying(254),
    db_user text DEFAULT SESSION_USER NOT NULL,
    host text,
    table_name text NOT NULL,
    record_id text NOT NULL,
    action character varying(6) NOT NULL,
    changes jsonb NOT NULL,
    CONSTRAINT history_action_check CHECK (((action)::text = ANY ((ARRAY['insert'::character varying, 'update'::character varying, 'delete'::character varying])::text[])))
);


--
-- Name: TABLE history; Type: COMMENT; Schema: accounts_dep; Owner: -
--

COMMENT ON TABLE accounts_dep.history IS 'Every insert, change and delete of the records that make pay; rows are only added.';


--
-- Name: history_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.history_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: history_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.history_id_seq OWNED BY accounts_dep.history.id;


--
-- Name: item; Type: TABLE; Schema: cmn_classifier; Owner: -
--

CREATE TABLE cmn_classifier.item (
    id integer NOT NULL,
    id_classifier numeric(15,0),
    id_level numeric(15,0) DEFAULT 2 NOT NULL,
    s_code character varying(254),
    s_caption character varying(254),
    s_description character varying(4000),
    d_excluded_date date,
    id_parent numeric(15,0),
    b_excluded integer DEFAULT 0 NOT NULL
);


--
-- Name: gds_and_srv; Type: TABLE; Schema: cmn_gds_and_srv; Owner: -
--

CREATE TABLE cmn_gds_and_srv.gds_and_srv (
    id numeric(15,0) NOT NULL,
    s_caption text NOT NULL,
    s_description text,
    id_msm_bs numeric(15,0),
    massa numeric,
    id_class_item numeric(15,0)
);


--
-- Name: izdel; Type: VIEW; Schema: accounts_dep; Owner: -
--

CREATE VIEW accounts_dep.izdel AS
 SELECT g.id,
    (g.s_caption)::character varying(254) AS marka,
    (i.s_caption)::character varying(255) AS nom,
    g.massa,
    g.id_class_item,
    g.id_class_item AS id_nom
   FROM (cmn_gds_and_srv.gds_and_srv g
     LEFT JOIN cmn_classifier.item i ON ((i.id = (g.id_class_item)::integer)));


--
-- Name: month_state; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.month_state (
    id integer NOT NULL,
    year integer NOT NULL,
    month integer NOT NULL,
    closed boolean NOT NULL,
    changed_by character varying(254),
    changed_at timestamp with time zone DEFAULT now() NOT NULL,
    CONSTRAINT month_state_month_check CHECK (((month >= 1) AND (month <= 12)))
);


--
-- Name: TABLE month_state; Type: COMMENT; Schema: accounts_dep; Owner: -
--

COMMENT ON TABLE accounts_dep.month_state IS 'Closed months: no record of a closed month may be written.';


--
-- Name: month_state_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.month_state_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: month_state_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.month_state_id_seq OWNED BY accounts_dep.month_state.id;


--
-- Name: norm; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.norm (
    id integer NOT NULL,
    o_id integer NOT NULL,
    norma integer DEFAULT 0,
    prize integer DEFAULT 0,
    price numeric(15,4) DEFAULT 0
);


--
-- Name: norm_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.norm_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: norm_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.norm_id_seq OWNED BY accounts_dep.norm.id;


--
-- Name: oper; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.oper (
    id integer NOT NULL,
    vid integer NOT NULL,
    naimen smallint DEFAULT 0 NOT NULL,
    i_id integer NOT NULL,
    cena_new numeric(19,4) DEFAULT 0,
    cena double precision
);


--
-- Name: oper_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.oper_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: oper_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.oper_id_seq OWNED BY accounts_dep.oper.id;


--
-- Name: person; Type: TABLE; Schema: cmn_contractor; Owner: -
--

CREATE TABLE cmn_contractor.person (
    id integer NOT NULL,
    s_caption character varying(254),
    s_code text
);


--
-- Name: person_id_seq; Type: SEQUENCE; Schema: cmn_contractor; Owner: -
--

CREATE SEQUENCE cmn_contractor.person_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: person_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_contractor; Owner: -
--

ALTER SEQUENCE cmn_contractor.person_id_seq OWNED BY cmn_contractor.person.id;


--
-- Name: person; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.person (
    id integer DEFAULT public.next_id('cmn_contractor.person_id_seq'::regclass) NOT NULL,
    fio character varying(254) NOT NULL,
    s_staffpos_hl character varying(254)
);


--
-- Name: schema_version; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.schema_version (
    version integer NOT NULL,
    changed_at timestamp with time zone DEFAULT now() NOT NULL
);


--
-- Name: TABLE schema_version; Type: COMMENT; Schema: accounts_dep; Owner: -
--

COMMENT ON TABLE accounts_dep.schema_version IS 'One row: the last step of db/upgrade applied to this database (scripts/db-upgrade).';


--
-- Name: smena; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.smena (
    id integer NOT NULL,
    w_id integer NOT NULL,
    i_id integer NOT NULL,
    o_id integer NOT NULL,
    cena double precision,
    kol_vo integer,
    brak integer DEFAULT 0,
    data date NOT NULL,
    smena integer NOT NULL,
    color integer DEFAULT 0,
    "time" integer,
    vvod timestamp without time zone,
    ok character(2) DEFAULT 'no'::bpchar,
    prize double precision DEFAULT 0,
    id_doc numeric(15,0) DEFAULT 0,
    id_doc_item numeric(15,0) DEFAULT 0,
    f_gds_qty_use double precision DEFAULT 0,
    id_gds_use numeric(15,0) DEFAULT 0,
    id_cons_use numeric(15,0) DEFAULT 0
);


--
-- Name: smena_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.smena_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: smena_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.smena_id_seq OWNED BY accounts_dep.smena.id;


--
-- Name: v_nom_f; Type: VIEW; Schema: accounts_dep; Owner: -
--

CREATE VIEW accounts_dep.v_nom_f AS
 SELECT f.id_nom,
    f.id_p,
    sum(round(((f.cnt)::numeric * f.price), 2)) AS f_sum,
    f.d_date
   FROM accounts_dep.fatigue f
  GROUP BY f.id_nom, f.id_p, f.d_date;


--
-- Name: v_nom_s; Type: VIEW; Schema: accounts_dep; Owner: -
--

CREATE VIEW accounts_dep.v_nom_s AS
 SELECT g.id_class_item AS id_nom,
    s.w_id AS id_p,
    sum(round((((s.kol_vo - s.brak))::numeric * (s.cena)::numeric), 2)) AS f_sum,
    s.data AS d_date
   FROM (accounts_dep.smena s
     JOIN cmn_gds_and_srv.gds_and_srv g ON ((g.id = (s.i_id)::numeric)))
  GROUP BY g.id_class_item, s.w_id, s.data;


--
-- Name: ver; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.ver (
    id integer NOT NULL,
    d integer,
    t integer,
    delim character varying(255)
);


--
-- Name: ver_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.ver_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: ver_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.ver_id_seq OWNED BY accounts_dep.ver.id;


--
-- Name: vid_oper; Type: TABLE; Schema: accounts_dep; Owner: -
--

CREATE TABLE accounts_dep.vid_oper (
    id integer NOT NULL,
    vid character(128) NOT NULL
);


--
-- Name: vid_oper_id_seq; Type: SEQUENCE; Schema: accounts_dep; Owner: -
--

CREATE SEQUENCE accounts_dep.vid_oper_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: vid_oper_id_seq; Type: SEQUENCE OWNED BY; Schema: accounts_dep; Owner: -
--

ALTER SEQUENCE accounts_dep.vid_oper_id_seq OWNED BY accounts_dep.vid_oper.id;


--
-- Name: roles; Type: TABLE; Schema: adm_role; Owner: -
--

CREATE TABLE adm_role.roles (
    id numeric(15,0) NOT NULL,
    s_name character varying(30),
    s_caption character varying(254),
    d_begin date,
    d_end date,
    b_active boolean
);


--
-- Name: item_id_seq; Type: SEQUENCE; Schema: cmn_classifier; Owner: -
--

CREATE SEQUENCE cmn_classifier.item_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: item_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_classifier; Owner: -
--

ALTER SEQUENCE cmn_classifier.item_id_seq OWNED BY cmn_classifier.item.id;


--
-- Name: department; Type: TABLE; Schema: cmn_department; Owner: -
--

CREATE TABLE cmn_department.department (
    id numeric(15,0) NOT NULL,
    id_branch numeric(15,0),
    id_parent numeric(15,0),
    s_code character varying(254),
    s_caption character varying(254),
    s_description character varying(4000)
);


--
-- Name: gds_and_srv_id_seq; Type: SEQUENCE; Schema: cmn_gds_and_srv; Owner: -
--

CREATE SEQUENCE cmn_gds_and_srv.gds_and_srv_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: gds_and_srv_id_seq; Type: SEQUENCE OWNED BY; Schema: cmn_gds_and_srv; Owner: -
--

ALTER SEQUENCE cmn_gds_and_srv.gds_and_srv_id_seq OWNED BY cmn_gds_and_srv.gds_and_srv.id;


--
-- Name: staffpos; Type: TABLE; Schema: hrms_staffpos; Owner: -
--

CREATE TABLE hrms_staffpos.staffpos (
    id numeric(15,0) NOT NULL,
    id_department numeric(15,0),
    s_code character varying(254),
    s_caption character varying(254),
    d_begin date,
    d_end date,
    s_description character varying(4000)
);


--
-- Name: app_user id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.app_user ALTER COLUMN id SET DEFAULT nextval('accounts_dep.app_user_id_seq'::regclass);


--
-- Name: fatigue id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.fatigue ALTER COLUMN id SET DEFAULT nextval('accounts_dep.fatigue_id_seq'::regclass);


--
-- Name: h_tabel id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.h_tabel ALTER COLUMN id SET DEFAULT nextval('accounts_dep.h_tabel_id_seq'::regclass);


--
-- Name: history id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.history ALTER COLUMN id SET DEFAULT nextval('accounts_dep.history_id_seq'::regclass);


--
-- Name: month_state id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.month_state ALTER COLUMN id SET DEFAULT nextval('accounts_dep.month_state_id_seq'::regclass);


--
-- Name: norm id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.norm ALTER COLUMN id SET DEFAULT public.next_id('accounts_dep.norm_id_seq'::regclass);


--
-- Name: oper id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.oper ALTER COLUMN id SET DEFAULT public.next_id('accounts_dep.oper_id_seq'::regclass);


--
-- Name: smena id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena ALTER COLUMN id SET DEFAULT nextval('accounts_dep.smena_id_seq'::regclass);


--
-- Name: ver id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.ver ALTER COLUMN id SET DEFAULT nextval('accounts_dep.ver_id_seq'::regclass);


--
-- Name: vid_oper id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.vid_oper ALTER COLUMN id SET DEFAULT public.next_id('accounts_dep.vid_oper_id_seq'::regclass);


--
-- Name: item id; Type: DEFAULT; Schema: cmn_classifier; Owner: -
--

ALTER TABLE ONLY cmn_classifier.item ALTER COLUMN id SET DEFAULT public.next_id('cmn_classifier.item_id_seq'::regclass);


--
-- Name: person id; Type: DEFAULT; Schema: cmn_contractor; Owner: -
--

ALTER TABLE ONLY cmn_contractor.person ALTER COLUMN id SET DEFAULT public.next_id('cmn_contractor.person_id_seq'::regclass);


--
-- Name: gds_and_srv id; Type: DEFAULT; Schema: cmn_gds_and_srv; Owner: -
--

ALTER TABLE ONLY cmn_gds_and_srv.gds_and_srv ALTER COLUMN id SET DEFAULT public.next_id('cmn_gds_and_srv.gds_and_srv_id_seq'::regclass);


--
-- Data for Name: app_user; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.app_user (id, name, role, code_salt, code_hash, active, created_at) FROM stdin;
1	Администратор	administrator	d729ff2e2450f59099a819b854344709	078d9e5e1893d71f918264095f011712fe080249d0b3c093713038922d500967	t	2026-12-13 05:57:08.349945+00
2	Администратор 2	administrator	6901a5d8729b0d9f2bb795b2c9f11c7a	ea8fe81abf61f44942f33756148d17cd1397e672770dd63a672c016f228d09af	t	2026-12-13 05:57:08.349945+00
3	Плановик	planner	053c35354587fba01d2365b364b548b6	e803b4e3d6f770c08f4d0fb59796d506d78ad09eaaa1561a15f861e15edbbb7e	t	2026-12-13 05:57:08.349945+00
4	Мастер смены	shift_leader	0796d7ffadadc18eb7edf0b9df517779	923cbafeb2a0655bfe183d2a8d7e6d28205dc60453fde2cc80a3584557a2ec33	t	2026-12-13 05:57:08.349945+00
5	Кладовщик	storekeeper	e2fa68e24db889a4df77113adfaf327c	a3fe7c54a2e227b820b0cb1356f534dd75090de6a39f1f273c0292bae1826665	t	2026-12-13 05:57:08.349945+00
\.


--
-- Data for Name: fatigue; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.fatigue (id, id_nom, id_o, id_p, d_date, i_mnth, i_year, i_smena, cnt, price, i_holiday, i_night) FROM stdin;
1	1	7777	4	2024-05-06	5	2024	1	4	150.0000	0	0
2	1	7777	4	2024-05-05	5	2024	1	2	300.0000	1	0
3	2	7778	1	2024-05-06	5	2024	1	3	26.3300	0	1
4	1	7778	2	2024-05-06	5	2024	1	2	54.3800	0	0
\.


--
-- Data for Name: h_tabel; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.h_tabel (id, w_id, month, year, smena, i_type, i_night, id_nom, d1, d2, d3, d4, d5, d6, d7, d8, d9, d10, d11, d12, d13, d14, d15, d16, d17, d18, d19, d20, d21, d22, d23, d24, d25, d26, d27, d28, d29, d30, d31) FROM stdin;
1	1	5	2024	1	0	0	\N	\N	\N	\N	\N	8	8	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N
2	2	5	2024	1	0	0	\N	\N	\N	\N	\N	8	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N
3	3	5	2024	2	0	0	\N	\N	\N	\N	\N	8	8	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N
4	4	5	2024	4	0	0	\N	\N	\N	\N	\N	\N	3	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N
5	1	5	2024	4	0	0	\N	\N	\N	\N	\N	\N	2	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N
6	4	5	2024	0	7777	0	1	\N	\N	\N	\N	2	4	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N
7	1	5	2024	0	7778	1	2	\N	\N	\N	\N	\N	3	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N
8	2	5	2024	0	7778	0	1	\N	\N	\N	\N	\N	2	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N	\N
\.


--
-- Data for Name: history; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.history (id, at, user_id, user_name, db_user, host, table_name, record_id, action, changes) FROM stdin;
1	2026-12-13 05:57:08.530686+00	\N	\N	sys	[local]	accounts_dep.person	1	insert	{"id": [null, 1], "fio": [null, "Иванов Иван Иванович"], "s_staffpos_hl": [null, "Заготовительный участок"]}
2	2026-12-13 05:57:08.531704+00	\N	\N	sys	[local]	accounts_dep.person	2	insert	{"id": [null, 2], "fio": [null, "Петрова Анна Сергеевна"], "s_staffpos_hl": [null, "Участок покраски"]}
3	2026-12-13 05:57:08.53304+00	\N	\N	sys	[local]	accounts_dep.person	3	insert	{"id": [null, 3], "fio": [null, "О'Брайен Патрик Иванович"], "s_staffpos_hl": [null, "Сварочный участок"]}
4	2026-12-13 05:57:08.533274+00	\N	\N	sys	[local]	accounts_dep.person	4	insert	{"id": [null, 4], "fio": [null, "Ёлкин Сергей Петрович"], "s_staffpos_hl": [null, "Сборочный участок"]}
5	2026-12-13 05:57:08.533391+00	\N	\N	sys	[local]	accounts_dep.person	5	insert	{"id": [null, 5], "fio": [null, "Авдеев Олег Николаевич"], "s_staffpos_hl": [null, "Склад готовой продукции"]}
6	2026-12-13 05:57:08.538013+00	\N	\N	sys	[local]	cmn_classifier.item	1	insert	{"id": [null, 1], "s_code": [null, "1"], "id_level": [null, 2], "id_parent": [null, null], "s_caption": [null, "Стеллажи"], "b_excluded": [null, 0], "id_classifier": [null, null], "s_description": [null, null], "d_excluded_date": [null, null]}
7	2026-12-13 05:57:08.538167+00	\N	\N	sys	[local]	cmn_classifier.item	2	insert	{"id": [null, 2], "s_code": [null, "2"], "id_level": [null, 2], "id_parent": [null, null], "s_caption": [null, "Шкафы"], "b_excluded": [null, 0], "id_classifier": [null, null], "s_description": [null, null], "d_excluded_date": [null, null]}
8	2026-12-13 05:57:08.53827+00	\N	\N	sys	[local]	cmn_classifier.item	3	insert	{"id": [null, 3], "s_code": [null, "3"], "id_level": [null, 2], "id_parent": [null, null], "s_caption": [null, "Архив"], "b_excluded": [null, 1], "id_classifier": [null, null], "s_description": [null, null], "d_excluded_date": [null, null]}
9	2026-12-13 05:57:08.546973+00	\N	\N	sys	[local]	cmn_gds_and_srv.gds_and_srv	1	insert	{"id": [null, 1], "massa": [null, 0.5], "id_msm_bs": [null, 6], "s_caption": [null, "СТ-100"], "id_class_item": [null, 1], "s_description": [null, ""]}
10	2026-12-13 05:57:08.547182+00	\N	\N	sys	[local]	cmn_gds_and_srv.gds_and_srv	2	insert	{"id": [null, 2], "massa": [null, 1.25], "id_msm_bs": [null, 6], "s_caption": [null, "СТ-200"], "id_class_item": [null, 1], "s_description": [null, ""]}
11	2026-12-13 05:57:08.547322+00	\N	\N	sys	[local]	cmn_gds_and_srv.gds_and_srv	3	insert	{"id": [null, 3], "massa": [null, 2], "id_msm_bs": [null, 6], "s_caption": [null, "ШК-10"], "id_class_item": [null, 2], "s_description": [null, ""]}
12	2026-12-13 05:57:08.547571+00	\N	\N	sys	[local]	cmn_gds_and_srv.gds_and_srv	4	insert	{"id": [null, 4], "massa": [null, 3], "id_msm_bs": [null, 6], "s_caption": [null, "ШК-20"], "id_class_item": [null, 2], "s_description": [null, ""]}
13	2026-12-13 05:57:08.547708+00	\N	\N	sys	[local]	cmn_gds_and_srv.gds_and_srv	5	insert	{"id": [null, 5], "massa": [null, 1], "id_msm_bs": [null, 6], "s_caption": [null, "ПОЛКА-Б/Г"], "id_class_item": [null, null], "s_description": [null, ""]}
14	2026-12-13 05:57:08.552811+00	\N	\N	sys	[local]	accounts_dep.vid_oper	1	insert	{"id": [null, 1], "vid": [null, "РЕЗКА                                                                                                                           "]}
15	2026-12-13 05:57:08.552952+00	\N	\N	sys	[local]	accounts_dep.vid_oper	2	insert	{"id": [null, 2], "vid": [null, "СВАРКА                                                                                                                          "]}
16	2026-12-13 05:57:08.553042+00	\N	\N	sys	[local]	accounts_dep.vid_oper	3	insert	{"id": [null, 3], "vid": [null, "ПОКРАСКА                                                                                                                        "]}
17	2026-12-13 05:57:08.553128+00	\N	\N	sys	[local]	accounts_dep.vid_oper	4	insert	{"id": [null, 4], "vid": [null, "УПАКОВКА                                                                                                                        "]}
18	2026-12-13 05:57:08.557275+00	\N	\N	sys	[local]	accounts_dep.oper	1	insert	{"id": [null, 1], "vid": [null, 1], "cena": [null, null], "i_id": [null, 1], "naimen": [null, 1], "cena_new": [null, 0.0000]}
19	2026-12-13 05:57:08.558118+00	\N	\N	sys	[local]	accounts_dep.norm	1	insert	{"id": [null, 1], "o_id": [null, 1], "norma": [null, 0], "price": [null, 0.0000], "prize": [null, 0]}
20	2026-12-13 05:57:08.558321+00	\N	\N	sys	[local]	accounts_dep.oper	2	insert	{"id": [null, 2], "vid": [null, 2], "cena": [null, null], "i_id": [null, 1], "naimen": [null, 0], "cena_new": [null, 25.0000]}
21	2026-12-13 05:57:08.558474+00	\N	\N	sys	[local]	accounts_dep.norm	2	insert	{"id": [null, 2], "o_id": [null, 2], "norma": [null, 0], "price": [null, 25.0000], "prize": [null, 0]}
22	2026-12-13 05:57:08.558601+00	\N	\N	sys	[local]	accounts_dep.oper	3	insert	{"id": [null, 3], "vid": [null, 3], "cena": [null, null], "i_id": [null, 2], "naimen": [null, 0], "cena_new": [null, 0.0000]}
23	2026-12-13 05:57:08.558782+00	\N	\N	sys	[local]	accounts_dep.norm	3	insert	{"id": [null, 3], "o_id": [null, 3], "norma": [null, 0], "price": [null, 0.0000], "prize": [null, 0]}
24	2026-12-13 05:57:08.558914+00	\N	\N	sys	[local]	accounts_dep.oper	4	insert	{"id": [null, 4], "vid": [null, 1], "cena": [null, null], "i_id": [null, 3], "naimen": [null, 0], "cena_new": [null, 0.0000]}
25	2026-12-13 05:57:08.559029+00	\N	\N	sys	[local]	accounts_dep.norm	4	insert	{"id": [null, 4], "o_id": [null, 4], "norma": [null, 0], "price": [null, 0.0000], "prize": [null, 0]}
26	2026-12-13 05:57:08.559139+00	\N	\N	sys	[local]	accounts_dep.oper	5	insert	{"id": [null, 5], "vid": [null, 1], "cena": [null, null], "i_id": [null, 5], "naimen": [null, 0], "cena_new": [null, 0.0000]}
27	2026-12-13 05:57:08.559247+00	\N	\N	sys	[local]	accounts_dep.norm	5	insert	{"id": [null, 5], "o_id": [null, 5], "norma": [null, 0], "price": [null, 0.0000], "prize": [null, 0]}
28	2026-12-13 05:57:08.559519+00	\N	\N	sys	[local]	accounts_dep.oper	6	insert	{"id": [null, 6], "vid": [null, 2], "cena": [null, null], "i_id": [null, 4], "naimen": [null, 0], "cena_new": [null, 0.0000]}
29	2026-12-13 05:57:08.559691+00	\N	\N	sys	[local]	accounts_dep.norm	6	insert	{"id": [null, 6], "o_id": [null, 6], "norma": [null, 0], "price": [null, 0.0000], "prize": [null, 0]}
30	2026-12-13 05:57:08.568371+00	\N	\N	sys	[local]	accounts_dep.norm	1	delete	{"id": [1, null], "o_id": [1, null], "norma": [0, null], "price": [0.0000, null], "prize": [0, null]}
31	2026-12-13 05:57:08.568453+00	\N	\N	sys	[local]	accounts_dep.norm	2	delete	{"id": [2, null], "o_id": [2, null], "norma": [0, null], "price": [25.0000, null], "prize": [0, null]}
32	2026-12-13 05:57:08.568494+00	\N	\N	sys	[local]	accounts_dep.norm	3	delete	{"id": [3, null], "o_id": [3, null], "norma": [0, null], "price": [0.0000, null], "prize": [0, null]}
33	2026-12-13 05:57:08.568525+00	\N	\N	sys	[local]	accounts_dep.norm	4	delete	{"id": [4, null], "o_id": [4, null], "norma": [0, null], "price": [0.0000, null], "prize": [0, null]}
34	2026-12-13 05:57:08.568555+00	\N	\N	sys	[local]	accounts_dep.norm	5	delete	{"id": [5, null], "o_id": [5, null], "norma": [0, null], "price": [0.0000, null], "prize": [0, null]}
35	2026-12-13 05:57:08.568584+00	\N	\N	sys	[local]	accounts_dep.norm	6	delete	{"id": [6, null], "o_id": [6, null], "norma": [0, null], "price": [0.0000, null], "prize": [0, null]}
36	2026-12-13 05:57:08.569876+00	\N	\N	sys	[local]	accounts_dep.norm	1	insert	{"id": [null, 1], "o_id": [null, 1], "norma": [null, 100], "price": [null, 12.5000], "prize": [null, 0]}
37	2026-12-13 05:57:08.569954+00	\N	\N	sys	[local]	accounts_dep.norm	2	insert	{"id": [null, 2], "o_id": [null, 1], "norma": [null, 120], "price": [null, 10.0000], "prize": [null, 5]}
38	2026-12-13 05:57:08.569998+00	\N	\N	sys	[local]	accounts_dep.norm	3	insert	{"id": [null, 3], "o_id": [null, 2], "norma": [null, 20], "price": [null, 25.0000], "prize": [null, 0]}
39	2026-12-13 05:57:08.570044+00	\N	\N	sys	[local]	accounts_dep.norm	4	insert	{"id": [null, 4], "o_id": [null, 3], "norma": [null, 50], "price": [null, 8.0000], "prize": [null, 0]}
40	2026-12-13 05:57:08.57008+00	\N	\N	sys	[local]	accounts_dep.norm	5	insert	{"id": [null, 5], "o_id": [null, 3], "norma": [null, 60], "price": [null, 7.5000], "prize": [null, 0]}
41	2026-12-13 05:57:08.570113+00	\N	\N	sys	[local]	accounts_dep.norm	6	insert	{"id": [null, 6], "o_id": [null, 3], "norma": [null, 40], "price": [null, 9.0000], "prize": [null, 0]}
42	2026-12-13 05:57:08.570146+00	\N	\N	sys	[local]	accounts_dep.norm	7	insert	{"id": [null, 7], "o_id": [null, 4], "norma": [null, 10], "price": [null, 40.0000], "prize": [null, 0]}
43	2026-12-13 05:57:08.570178+00	\N	\N	sys	[local]	accounts_dep.norm	8	insert	{"id": [null, 8], "o_id": [null, 5], "norma": [null, 200], "price": [null, 3.0000], "prize": [null, 0]}
44	2026-12-13 05:57:08.574246+00	\N	\N	sys	[local]	accounts_dep.smena	1	insert	{"id": [null, 1], "ok": [null, "ok"], "brak": [null, 0], "cena": [null, 20], "data": [null, "2024-05-05"], "i_id": [null, 1], "o_id": [null, 1], "time": [null, 8], "vvod": [null, "2024-05-05T00:00:00"], "w_id": [null, 1], "color": [null, 0], "prize": [null, 0], "smena": [null, 1], "id_doc": [null, 0], "kol_vo": [null, 10], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
45	2026-12-13 05:57:08.574534+00	\N	\N	sys	[local]	accounts_dep.smena	2	insert	{"id": [null, 2], "ok": [null, "no"], "brak": [null, 1], "cena": [null, 15], "data": [null, "2024-05-05"], "i_id": [null, 2], "o_id": [null, 3], "time": [null, 4], "vvod": [null, "2024-05-05T00:00:00"], "w_id": [null, 2], "color": [null, 5], "prize": [null, 0], "smena": [null, 1], "id_doc": [null, 0], "kol_vo": [null, 20], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
46	2026-12-13 05:57:08.574708+00	\N	\N	sys	[local]	accounts_dep.smena	3	insert	{"id": [null, 3], "ok": [null, "да"], "brak": [null, 0], "cena": [null, 15], "data": [null, "2024-05-05"], "i_id": [null, 2], "o_id": [null, 3], "time": [null, 4], "vvod": [null, "2024-05-05T00:00:00"], "w_id": [null, 2], "color": [null, 1], "prize": [null, 0], "smena": [null, 1], "id_doc": [null, 0], "kol_vo": [null, 10], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
47	2026-12-13 05:57:08.574858+00	\N	\N	sys	[local]	accounts_dep.smena	4	insert	{"id": [null, 4], "ok": [null, "ta"], "brak": [null, 0], "cena": [null, 50], "data": [null, "2024-05-05"], "i_id": [null, 1], "o_id": [null, 2], "time": [null, 8], "vvod": [null, "2024-05-05T00:00:00"], "w_id": [null, 3], "color": [null, 0], "prize": [null, 0], "smena": [null, 2], "id_doc": [null, 0], "kol_vo": [null, 5], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
48	2026-12-13 05:57:08.575007+00	\N	\N	sys	[local]	accounts_dep.smena	5	insert	{"id": [null, 5], "ok": [null, "no"], "brak": [null, 0], "cena": [null, 40], "data": [null, "2024-05-06"], "i_id": [null, 3], "o_id": [null, 4], "time": [null, 8], "vvod": [null, "2024-05-06T00:00:00"], "w_id": [null, 1], "color": [null, 0], "prize": [null, 0], "smena": [null, 1], "id_doc": [null, 0], "kol_vo": [null, 3], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
49	2026-12-13 05:57:08.575209+00	\N	\N	sys	[local]	accounts_dep.smena	6	insert	{"id": [null, 6], "ok": [null, null], "brak": [null, 0], "cena": [null, 25], "data": [null, "2024-05-06"], "i_id": [null, 1], "o_id": [null, 2], "time": [null, 4], "vvod": [null, "2024-05-06T00:00:00"], "w_id": [null, 3], "color": [null, 0], "prize": [null, 0], "smena": [null, 2], "id_doc": [null, 0], "kol_vo": [null, 6], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
50	2026-12-13 05:57:08.575333+00	\N	\N	sys	[local]	accounts_dep.smena	7	insert	{"id": [null, 7], "ok": [null, "no"], "brak": [null, 0], "cena": [null, 15], "data": [null, "2024-05-06"], "i_id": [null, 1], "o_id": [null, 1], "time": [null, 3], "vvod": [null, "2024-05-06T00:00:00"], "w_id": [null, 4], "color": [null, 0], "prize": [null, 0], "smena": [null, 4], "id_doc": [null, 0], "kol_vo": [null, 8], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
51	2026-12-13 05:57:08.575403+00	\N	\N	sys	[local]	accounts_dep.smena	8	insert	{"id": [null, 8], "ok": [null, "ok"], "brak": [null, 0], "cena": [null, 37.5], "data": [null, "2024-05-06"], "i_id": [null, 1], "o_id": [null, 2], "time": [null, 2], "vvod": [null, "2024-05-06T00:00:00"], "w_id": [null, 1], "color": [null, 0], "prize": [null, 0], "smena": [null, 4], "id_doc": [null, 0], "kol_vo": [null, 2], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
52	2026-12-13 05:57:08.57548+00	\N	\N	sys	[local]	accounts_dep.smena	9	insert	{"id": [null, 9], "ok": [null, "no"], "brak": [null, 0], "cena": [null, 40], "data": [null, "2024-05-06"], "i_id": [null, 3], "o_id": [null, 4], "time": [null, 4], "vvod": [null, "2024-05-06T00:00:00"], "w_id": [null, 3], "color": [null, 0], "prize": [null, 0], "smena": [null, 2], "id_doc": [null, 0], "kol_vo": [null, 2], "id_gds_use": [null, 0], "id_cons_use": [null, 0], "id_doc_item": [null, 0], "f_gds_qty_use": [null, 0]}
53	2026-12-13 05:57:08.586088+00	\N	\N	sys	[local]	accounts_dep.fatigue	1	insert	{"id": [null, 1], "cnt": [null, 4], "id_o": [null, 7777], "id_p": [null, 4], "price": [null, 150.0000], "d_date": [null, "2024-05-06"], "i_mnth": [null, 5], "i_year": [null, 2024], "id_nom": [null, 1], "i_night": [null, 0], "i_smena": [null, 1], "i_holiday": [null, 0]}
54	2026-12-13 05:57:08.586516+00	\N	\N	sys	[local]	accounts_dep.fatigue	2	insert	{"id": [null, 2], "cnt": [null, 2], "id_o": [null, 7777], "id_p": [null, 4], "price": [null, 300.0000], "d_date": [null, "2024-05-05"], "i_mnth": [null, 5], "i_year": [null, 2024], "id_nom": [null, 1], "i_night": [null, 0], "i_smena": [null, 1], "i_holiday": [null, 1]}
55	2026-12-13 05:57:08.586731+00	\N	\N	sys	[local]	accounts_dep.fatigue	3	insert	{"id": [null, 3], "cnt": [null, 3], "id_o": [null, 7778], "id_p": [null, 1], "price": [null, 26.3300], "d_date": [null, "2024-05-06"], "i_mnth": [null, 5], "i_year": [null, 2024], "id_nom": [null, 2], "i_night": [null, 1], "i_smena": [null, 1], "i_holiday": [null, 0]}
56	2026-12-13 05:57:08.586933+00	\N	\N	sys	[local]	accounts_dep.fatigue	4	insert	{"id": [null, 4], "cnt": [null, 2], "id_o": [null, 7778], "id_p": [null, 2], "price": [null, 54.3800], "d_date": [null, "2024-05-06"], "i_mnth": [null, 5], "i_year": [null, 2024], "id_nom": [null, 1], "i_night": [null, 0], "i_smena": [null, 1], "i_holiday": [null, 0]}
\.


--
-- Data for Name: month_state; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.month_state (id, year, month, closed, changed_by, changed_at) FROM stdin;
\.


--
-- Data for Name: norm; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.norm (id, o_id, norma, prize, price) FROM stdin;
7777	7777	1	0	150.0000
7778	7778	1	0	0.0000
1	1	100	0	12.5000
2	1	120	5	10.0000
3	2	20	0	25.0000
4	3	50	0	8.0000
5	3	60	0	7.5000
6	3	40	0	9.0000
7	4	10	0	40.0000
8	5	200	0	3.0000
\.


--
-- Data for Name: oper; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.oper (id, vid, naimen, i_id, cena_new, cena) FROM stdin;
7777	7777	0	7777	150.0000	\N
7778	7778	0	7778	0.0000	\N
1	1	1	1	0.0000	\N
2	2	0	1	25.0000	\N
3	3	0	2	0.0000	\N
4	1	0	3	0.0000	\N
5	1	0	5	0.0000	\N
6	2	0	4	0.0000	\N
\.


--
-- Data for Name: person; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.person (id, fio, s_staffpos_hl) FROM stdin;
1	Иванов Иван Иванович	Заготовительный участок
2	Петрова Анна Сергеевна	Участок покраски
3	О'Брайен Патрик Иванович	Сварочный участок
4	Ёлкин Сергей Петрович	Сборочный участок
5	Авдеев Олег Николаевич	Склад готовой продукции
\.


--
-- Data for Name: schema_version; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.schema_version (version, changed_at) FROM stdin;
3	2026-12-13 05:57:08.349945+00
\.


--
-- Data for Name: smena; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.smena (id, w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, "time", vvod, ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) FROM stdin;
1	1	1	1	20	10	0	2024-05-05	1	0	8	2024-05-05 00:00:00	ok	0	0	0	0	0	0
2	2	2	3	15	20	1	2024-05-05	1	5	4	2024-05-05 00:00:00	no	0	0	0	0	0	0
3	2	2	3	15	10	0	2024-05-05	1	1	4	2024-05-05 00:00:00	да	0	0	0	0	0	0
4	3	1	2	50	5	0	2024-05-05	2	0	8	2024-05-05 00:00:00	ta	0	0	0	0	0	0
5	1	3	4	40	3	0	2024-05-06	1	0	8	2024-05-06 00:00:00	no	0	0	0	0	0	0
6	3	1	2	25	6	0	2024-05-06	2	0	4	2024-05-06 00:00:00	\N	0	0	0	0	0	0
7	4	1	1	15	8	0	2024-05-06	4	0	3	2024-05-06 00:00:00	no	0	0	0	0	0	0
8	1	1	2	37.5	2	0	2024-05-06	4	0	2	2024-05-06 00:00:00	ok	0	0	0	0	0	0
9	3	3	4	40	2	0	2024-05-06	2	0	4	2024-05-06 00:00:00	no	0	0	0	0	0	0
\.


--
-- Data for Name: ver; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.ver (id, d, t, delim) FROM stdin;
1	0	0	.
\.


--
-- Data for Name: vid_oper; Type: TABLE DATA; Schema: accounts_dep; Owner: -
--

COPY accounts_dep.vid_oper (id, vid) FROM stdin;
7777	ХОЗ. РАБОТЫ                                                                                                                     
7778	СРЕДНЕСДЕЛЬНАЯ                                                                                                                  
1	РЕЗКА                                                                                                                           
2	СВАРКА                                                                                                                          
3	ПОКРАСКА                                                                                                                        
4	УПАКОВКА                                                                                                                        
\.


--
-- Data for Name: roles; Type: TABLE DATA; Schema: adm_role; Owner: -
--

COPY adm_role.roles (id, s_name, s_caption, d_begin, d_end, b_active) FROM stdin;
1	admin	Администратор	2010-01-01	\N	t
2	planner	Плановик	2010-01-01	\N	t
3	master	Мастер смены	2010-01-01	\N	t
4	storekeeper	Кладовщик	2010-01-01	\N	t
5	worker	Рабочий	2010-01-01	\N	t
\.


--
-- Data for Name: item; Type: TABLE DATA; Schema: cmn_classifier; Owner: -
--

COPY cmn_classifier.item (id, id_classifier, id_level, s_code, s_caption, s_description, d_excluded_date, id_parent, b_excluded) FROM stdin;
7777	\N	2	7777	Вспомогательные работы	Группа служебных изделий почасовых работ	\N	\N	1
1	\N	2	1	Стеллажи	\N	\N	\N	0
2	\N	2	2	Шкафы	\N	\N	\N	0
3	\N	2	3	Архив	\N	\N	\N	1
\.


--
-- Data for Name: person; Type: TABLE DATA; Schema: cmn_contractor; Owner: -
--

COPY cmn_contractor.person (id, s_caption, s_code) FROM stdin;
1	Иванов Иван Иванович	1
2	Петрова Анна Сергеевна	2
3	О'Брайен Патрик Иванович	3
4	Ёлкин Сергей Петрович	4
5	Авдеев Олег Николаевич	5
\.


--
-- Data for Name: department; Type: TABLE DATA; Schema: cmn_department; Owner: -
--

COPY cmn_department.department (id, id_branch, id_parent, s_code, s_caption, s_description) FROM stdin;
1	1	\N	01	Цех металлоизделий	Производственный цех
2	1	1	02	Заготовительный участок	\N
3	1	1	03	Сварочный участок	\N
4	1	1	04	Участок покраски	\N
5	1	1	05	Сборочный участок	\N
6	1	1	06	Склад готовой продукции	\N
7	1	\N	07	Заводоуправление	\N
\.


--
-- Data for Name: gds_and_srv; Type: TABLE DATA; Schema: cmn_gds_and_srv; Owner: -
--

COPY cmn_gds_and_srv.gds_and_srv (id, s_caption, s_description, id_msm_bs, massa, id_class_item) FROM stdin;
7777	ХОЗ. РАБОТЫ		6	0	7777
7778	СРЕДНЕСДЕЛЬНАЯ		6	0	7777
1	СТ-100		6	0.5	1
2	СТ-200		6	1.25	1
3	ШК-10		6	2	2
4	ШК-20		6	3	2
5	ПОЛКА-Б/Г		6	1	\N
\.


--
-- Data for Name: staffpos; Type: TABLE DATA; Schema: hrms_staffpos; Owner: -
--

COPY hrms_staffpos.staffpos (id, id_department, s_code, s_caption, d_begin, d_end, s_description) FROM stdin;
1	2	101	Резчик металла	2010-01-01	\N	\N
2	2	102	Штамповщик	2010-01-01	\N	\N
3	3	103	Электросварщик	2010-01-01	\N	\N
4	4	104	Маляр	2010-01-01	\N	\N
5	5	105	Слесарь-сборщик	2010-01-01	\N	\N
6	6	106	Упаковщик	2010-01-01	\N	\N
7	1	107	Мастер смены	2010-01-01	\N	\N
8	6	108	Кладовщик	2010-01-01	\N	\N
9	7	109	Инженер-нормировщик	2010-01-01	\N	\N
\.


--
-- Name: app_user_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.app_user_id_seq', 5, true);


--
-- Name: fatigue_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.fatigue_id_seq', 4, true);


--
-- Name: h_tabel_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.h_tabel_id_seq', 8, true);


--
-- Name: history_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.history_id_seq', 56, true);


--
-- Name: month_state_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.month_state_id_seq', 1, false);


--
-- Name: norm_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.norm_id_seq', 8, true);


--
-- Name: oper_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.oper_id_seq', 6, true);


--
-- Name: smena_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.smena_id_seq', 9, true);


--
-- Name: ver_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.ver_id_seq', 1, true);


--
-- Name: vid_oper_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.vid_oper_id_seq', 4, true);


--
-- Name: item_id_seq; Type: SEQUENCE SET; Schema: cmn_classifier; Owner: -
--

SELECT pg_catalog.setval('cmn_classifier.item_id_seq', 3, true);


--
-- Name: person_id_seq; Type: SEQUENCE SET; Schema: cmn_contractor; Owner: -
--

SELECT pg_catalog.setval('cmn_contractor.person_id_seq', 5, true);


--
-- Name: gds_and_srv_id_seq; Type: SEQUENCE SET; Schema: cmn_gds_and_srv; Owner: -
--

SELECT pg_catalog.setval('cmn_gds_and_srv.gds_and_srv_id_seq', 5, true);


--
-- Name: app_user app_user_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.app_user
    ADD CONSTRAINT app_user_pkey PRIMARY KEY (id);


--
-- Name: fatigue fatigue_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.fatigue
    ADD CONSTRAINT fatigue_pkey PRIMARY KEY (id);


--
-- Name: h_tabel h_tabel_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.h_tabel
    ADD CONSTRAINT h_tabel_pkey PRIMARY KEY (id);


--
-- Name: history history_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.history
    ADD CONSTRAINT history_pkey PRIMARY KEY (id);


--
-- Name: month_state month_state_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.month_state
    ADD CONSTRAINT month_state_pkey PRIMARY KEY (id);


--
-- Name: month_state month_state_year_month_key; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.month_state
    ADD CONSTRAINT month_state_year_month_key UNIQUE (year, month);


--
-- Name: norm norm_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.norm
    ADD CONSTRAINT norm_pkey PRIMARY KEY (id);


--
-- Name: oper oper_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.oper
    ADD CONSTRAINT oper_pkey PRIMARY KEY (id);


--
-- Name: person person_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.person
    ADD CONSTRAINT person_pkey PRIMARY KEY (id);


--
-- Name: smena smena_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena
    ADD CONSTRAINT smena_pkey PRIMARY KEY (id);


--
-- Name: ver ver_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.ver
    ADD CONSTRAINT ver_pkey PRIMARY KEY (id);


--
-- Name: vid_oper vid_oper_pkey; Type: CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.vid_oper
    ADD CONSTRAINT vid_oper_pkey PRIMARY KEY (id);


--
-- Name: roles roles_pkey; Type: CONSTRAINT; Schema: adm_role; Owner: -
--

ALTER TABLE ONLY adm_role.roles
    ADD CONSTRAINT roles_pkey PRIMARY KEY (id);


--
-- Name: item item_pkey; Type: CONSTRAINT; Schema: cmn_classifier; Owner: -
--

ALTER TABLE ONLY cmn_classifier.item
    ADD CONSTRAINT item_pkey PRIMARY KEY (id);


--
-- Name: person person_pkey; Type: CONSTRAINT; Schema: cmn_contractor; Owner: -
--

ALTER TABLE ONLY cmn_contractor.person
    ADD CONSTRAINT person_pkey PRIMARY KEY (id);


--
-- Name: department department_pkey; Type: CONSTRAINT; Schema: cmn_department; Owner: -
--

ALTER TABLE ONLY cmn_department.department
    ADD CONSTRAINT department_pkey PRIMARY KEY (id);


--
-- Name: gds_and_srv gds_and_srv_pkey; Type: CONSTRAINT; Schema: cmn_gds_and_srv; Owner: -
--

ALTER TABLE ONLY cmn_gds_and_srv.gds_and_srv
    ADD CONSTRAINT gds_and_srv_pkey PRIMARY KEY (id);


--
-- Name: staffpos staffpos_pkey; Type: CONSTRAINT; Schema: hrms_staffpos; Owner: -
--

ALTER TABLE ONLY hrms_staffpos.staffpos
    ADD CONSTRAINT staffpos_pkey PRIMARY KEY (id);


--
-- Name: fatigue_d_date_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX fatigue_d_date_idx ON accounts_dep.fatigue USING btree (d_date);


--
-- Name: fatigue_id_nom_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX fatigue_id_nom_idx ON accounts_dep.fatigue USING btree (id_nom);


--
-- Name: fatigue_id_p_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX fatigue_id_p_idx ON accounts_dep.fatigue USING btree (id_p);


--
-- Name: fatigue_p_o_date_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX fatigue_p_o_date_idx ON accounts_dep.fatigue USING btree (id_p, id_o, d_date);


--
-- Name: fatigue_year_mnth_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX fatigue_year_mnth_idx ON accounts_dep.fatigue USING btree (i_year, i_mnth);


--
-- Name: h_tabel_w_smena_month_year_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX h_tabel_w_smena_month_year_idx ON accounts_dep.h_tabel USING btree (w_id, smena, month, year);


--
-- Name: h_tabel_year_month_type_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX h_tabel_year_month_type_idx ON accounts_dep.h_tabel USING btree (year, month, i_type);


--
-- Name: history_at_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX history_at_idx ON accounts_dep.history USING btree (at);


--
-- Name: history_record_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX history_record_idx ON accounts_dep.history USING btree (table_name, record_id, id);


--
-- Name: history_user_at_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX history_user_at_idx ON accounts_dep.history USING btree (user_id, at);


--
-- Name: norm_o_id_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX norm_o_id_idx ON accounts_dep.norm USING btree (o_id);


--
-- Name: oper_i_id_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX oper_i_id_idx ON accounts_dep.oper USING btree (i_id);


--
-- Name: oper_vid_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX oper_vid_idx ON accounts_dep.oper USING btree (vid);


--
-- Name: smena_data_smena_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_data_smena_idx ON accounts_dep.smena USING btree (data, smena);


--
-- Name: smena_i_id_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_i_id_idx ON accounts_dep.smena USING btree (i_id);


--
-- Name: smena_o_id_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_o_id_idx ON accounts_dep.smena USING btree (o_id);


--
-- Name: smena_w_smena_data_idx; Type: INDEX; Schema: accounts_dep; Owner: -
--

CREATE INDEX smena_w_smena_data_idx ON accounts_dep.smena USING btree (w_id, smena, data);


--
-- Name: person_s_code_id_idx; Type: INDEX; Schema: cmn_contractor; Owner: -
--

CREATE INDEX person_s_code_id_idx ON cmn_contractor.person USING btree (((s_code)::public.t_id));


--
-- Name: gds_and_srv_id_class_item_idx; Type: INDEX; Schema: cmn_gds_and_srv; Owner: -
--

CREATE INDEX gds_and_srv_id_class_item_idx ON cmn_gds_and_srv.gds_and_srv USING btree (id_class_item);


--
-- Name: app_user app_user_keep_administrator; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER app_user_keep_administrator AFTER DELETE OR UPDATE ON accounts_dep.app_user FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.app_user_keep_administrator();


--
-- Name: fatigue closed_month_guard; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER closed_month_guard BEFORE INSERT OR DELETE OR UPDATE ON accounts_dep.fatigue FOR EACH ROW EXECUTE FUNCTION accounts_dep.closed_month_guard('date', 'd_date');


--
-- Name: h_tabel closed_month_guard; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER closed_month_guard BEFORE INSERT OR DELETE OR UPDATE ON accounts_dep.h_tabel FOR EACH ROW EXECUTE FUNCTION accounts_dep.closed_month_guard('month');


--
-- Name: smena closed_month_guard; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER closed_month_guard BEFORE INSERT OR DELETE OR UPDATE ON accounts_dep.smena FOR EACH ROW EXECUTE FUNCTION accounts_dep.closed_month_guard('date', 'data');


--
-- Name: fatigue fatigue_id_nom_ref; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE CONSTRAINT TRIGGER fatigue_id_nom_ref AFTER INSERT OR UPDATE OF id_nom ON accounts_dep.fatigue NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_check_child('id_nom', 'cmn_classifier.item', 'id');


--
-- Name: fatigue fatigue_id_o_ref; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE CONSTRAINT TRIGGER fatigue_id_o_ref AFTER INSERT OR UPDATE OF id_o ON accounts_dep.fatigue NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_check_child('id_o', 'accounts_dep.vid_oper', 'id');


--
-- Name: vid_oper fatigue_id_o_ref; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE CONSTRAINT TRIGGER fatigue_id_o_ref AFTER DELETE OR UPDATE OF id ON accounts_dep.vid_oper NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_on_parent_delete('accounts_dep.fatigue', 'id_o', 'id', 'restrict');


--
-- Name: fatigue fatigue_id_p_ref; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE CONSTRAINT TRIGGER fatigue_id_p_ref AFTER INSERT OR UPDATE OF id_p ON accounts_dep.fatigue NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_check_child('id_p', 'accounts_dep.person', 'id');


--
-- Name: person fatigue_id_p_ref; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE CONSTRAINT TRIGGER fatigue_id_p_ref AFTER DELETE OR UPDATE OF id ON accounts_dep.person NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_on_parent_delete('accounts_dep.fatigue', 'id_p', 'id', 'restrict');


--
-- Name: h_tabel h_tabel_id_nom_ref; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE CONSTRAINT TRIGGER h_tabel_id_nom_ref AFTER INSERT OR UPDATE OF id_nom ON accounts_dep.h_tabel NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_check_child('id_nom', 'cmn_classifier.item', 'id');


--
-- Name: history history_append_only; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_append_only BEFORE DELETE OR UPDATE ON accounts_dep.history FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_append_only();


--
-- Name: history history_no_truncate; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_no_truncate BEFORE TRUNCATE ON accounts_dep.history FOR EACH STATEMENT EXECUTE FUNCTION accounts_dep.history_append_only();


--
-- Name: app_user history_record; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.app_user FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id', 'code_salt', 'code_hash');


--
-- Name: fatigue history_record; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.fatigue FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: month_state history_record; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.month_state FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: norm history_record; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.norm FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: oper history_record; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.oper FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: person history_record; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.person FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: smena history_record; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.smena FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: vid_oper history_record; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.vid_oper FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: oper oper_first_norm; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER oper_first_norm AFTER INSERT ON accounts_dep.oper FOR EACH ROW EXECUTE FUNCTION accounts_dep.oper_first_norm();


--
-- Name: person person_mirror; Type: TRIGGER; Schema: accounts_dep; Owner: -
--

CREATE TRIGGER person_mirror AFTER INSERT OR DELETE OR UPDATE ON accounts_dep.person FOR EACH ROW EXECUTE FUNCTION accounts_dep.person_mirror();


--
-- Name: item fatigue_id_nom_ref; Type: TRIGGER; Schema: cmn_classifier; Owner: -
--

CREATE CONSTRAINT TRIGGER fatigue_id_nom_ref AFTER DELETE OR UPDATE OF id ON cmn_classifier.item NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_on_parent_delete('accounts_dep.fatigue', 'id_nom', 'id', 'restrict');


--
-- Name: item gds_id_class_item_ref; Type: TRIGGER; Schema: cmn_classifier; Owner: -
--

CREATE CONSTRAINT TRIGGER gds_id_class_item_ref AFTER DELETE OR UPDATE OF id ON cmn_classifier.item NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_on_parent_delete('cmn_gds_and_srv.gds_and_srv', 'id_class_item', 'id', 'restrict');


--
-- Name: item h_tabel_id_nom_ref; Type: TRIGGER; Schema: cmn_classifier; Owner: -
--

CREATE TRIGGER h_tabel_id_nom_ref AFTER DELETE ON cmn_classifier.item FOR EACH ROW EXECUTE FUNCTION public.ref_on_parent_delete('accounts_dep.h_tabel', 'id_nom', 'id', 'cascade');


--
-- Name: item history_record; Type: TRIGGER; Schema: cmn_classifier; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON cmn_classifier.item FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: gds_and_srv gds_id_class_item_ref; Type: TRIGGER; Schema: cmn_gds_and_srv; Owner: -
--

CREATE CONSTRAINT TRIGGER gds_id_class_item_ref AFTER INSERT OR UPDATE OF id_class_item ON cmn_gds_and_srv.gds_and_srv NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_check_child('id_class_item', 'cmn_classifier.item', 'id');


--
-- Name: gds_and_srv history_record; Type: TRIGGER; Schema: cmn_gds_and_srv; Owner: -
--

CREATE TRIGGER history_record AFTER INSERT OR DELETE OR UPDATE ON cmn_gds_and_srv.gds_and_srv FOR EACH ROW EXECUTE FUNCTION accounts_dep.history_record('id');


--
-- Name: h_tabel h_tabel_w_id_fkey; Type: FK CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.h_tabel
    ADD CONSTRAINT h_tabel_w_id_fkey FOREIGN KEY (w_id) REFERENCES accounts_dep.person(id) ON DELETE CASCADE;


--
-- Name: norm norm_o_id_fkey; Type: FK CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.norm
    ADD CONSTRAINT norm_o_id_fkey FOREIGN KEY (o_id) REFERENCES accounts_dep.oper(id) ON DELETE CASCADE;


--
-- Name: oper oper_i_id_fkey; Type: FK CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.oper
    ADD CONSTRAINT oper_i_id_fkey FOREIGN KEY (i_id) REFERENCES cmn_gds_and_srv.gds_and_srv(id);


--
-- Name: oper oper_vid_fkey; Type: FK CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.oper
    ADD CONSTRAINT oper_vid_fkey FOREIGN KEY (vid) REFERENCES accounts_dep.vid_oper(id);


--
-- Name: smena smena_i_id_fkey; Type: FK CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena
    ADD CONSTRAINT smena_i_id_fkey FOREIGN KEY (i_id) REFERENCES cmn_gds_and_srv.gds_and_srv(id);


--
-- Name: smena smena_o_id_fkey; Type: FK CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena
    ADD CONSTRAINT smena_o_id_fkey FOREIGN KEY (o_id) REFERENCES accounts_dep.oper(id);


--
-- Name: smena smena_w_id_fkey; Type: FK CONSTRAINT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.smena
    ADD CONSTRAINT smena_w_id_fkey FOREIGN KEY (w_id) REFERENCES accounts_dep.person(id);


--
-- PostgreSQL database dump complete
--

\unrestrict xbUh3lyZetA1Grvy4E0Xu0JBEyFatjedUFICJcu4Zcpt6WOQB252hfJ6cxuLtkH

