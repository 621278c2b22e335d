--
-- PostgreSQL database dump
--

\restrict TdvSFBhxo96TD2XWfBqUZdg6lGlpECxzQEnkBoIb5wamDgxIuL7QcFy2D03izEH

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
    cena_new numeric(19,4) DEFAULT 0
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
    sum(((f.cnt)::numeric * f.price)) AS f_sum,
    f.d_date
   FROM accounts_dep.fatigue f
  GROUP BY f.id_nom, f.id_p, f.d_date;


--
-- Name: v_nom_s; Type: VIEW; Schema: accounts_dep; Owner: -
--

CREATE VIEW accounts_dep.v_nom_s AS
 SELECT g.id_class_item AS id_nom,
    s.w_id AS id_p,
    sum((((s.kol_vo - s.brak))::numeric * (s.cena)::numeric)) AS f_sum,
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
-- Name: fatigue id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.fatigue ALTER COLUMN id SET DEFAULT nextval('accounts_dep.fatigue_id_seq'::regclass);


--
-- Name: h_tabel id; Type: DEFAULT; Schema: accounts_dep; Owner: -
--

ALTER TABLE ONLY accounts_dep.h_tabel ALTER COLUMN id SET DEFAULT nextval('accounts_dep.h_tabel_id_seq'::regclass);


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

COPY accounts_dep.oper (id, vid, naimen, i_id, cena_new) FROM stdin;
7777	7777	0	7777	150.0000
7778	7778	0	7778	0.0000
1	1	1	1	0.0000
2	2	0	1	25.0000
3	3	0	2	0.0000
4	1	0	3	0.0000
5	1	0	5	0.0000
6	2	0	4	0.0000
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
-- Name: fatigue_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.fatigue_id_seq', 4, true);


--
-- Name: h_tabel_id_seq; Type: SEQUENCE SET; Schema: accounts_dep; Owner: -
--

SELECT pg_catalog.setval('accounts_dep.h_tabel_id_seq', 8, true);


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
-- Name: gds_and_srv_id_class_item_idx; Type: INDEX; Schema: cmn_gds_and_srv; Owner: -
--

CREATE INDEX gds_and_srv_id_class_item_idx ON cmn_gds_and_srv.gds_and_srv USING btree (id_class_item);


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
-- Name: gds_and_srv gds_id_class_item_ref; Type: TRIGGER; Schema: cmn_gds_and_srv; Owner: -
--

CREATE CONSTRAINT TRIGGER gds_id_class_item_ref AFTER INSERT OR UPDATE OF id_class_item ON cmn_gds_and_srv.gds_and_srv NOT DEFERRABLE INITIALLY IMMEDIATE FOR EACH ROW EXECUTE FUNCTION public.ref_check_child('id_class_item', 'cmn_classifier.item', 'id');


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

\unrestrict TdvSFBhxo96TD2XWfBqUZdg6lGlpECxzQEnkBoIb5wamDgxIuL7QcFy2D03izEH

