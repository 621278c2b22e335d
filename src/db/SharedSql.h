// The statements of the shared queries and commands, exactly as the data module stores them. The
// lists whose rows an editor changes also read each row's version (row_version, the row's xmin as
// text), so that the editor saves only while the row is still as it showed it (db/RowVersion.h).
#pragma once

namespace sharedsql {

// Every person, ordered by fio, with the row's version for the worker editor's save.
inline constexpr const char* Workers = R"sql(select *, xmin::text as row_version from accounts_dep.person order by fio)sql";

// The version is read from the gds_and_srv row with the same id, not from izdel, so a save must
// check it against that table. A product with no such row is left out by the join.
inline constexpr const char* Izdel = R"sql(select izdel.*, g.xmin::text as row_version from accounts_dep.IZDEL izdel
join cmn_gds_and_srv.gds_and_srv g on g.id = izdel.id order by marka)sql";

// One row per operation. norma counts its norm rows, cena is the lowest of their prices, and nmn
// is 'Готовая продукция' when naimen is 0, else 'Заготовки'. The row_version uses min() only
// because the row is grouped; oper.id is in the group, so there is one value. An operation with no
// norm row is left out.
inline constexpr const char* Oper = R"sql(select izdel.MARKA, vid_oper.VID, oper.NAIMEN, i.s_caption  , (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn,
count(o_id) norma, min(price)::numeric cena, oper.id, oper.i_id, oper.VID as oper_vid, min(oper.xmin::text) as row_version
from accounts_dep.norm,accounts_dep.OPER,accounts_dep.IZDEL,accounts_dep.VID_OPER, cmn_classifier.item i
where OPER.i_id=IZDEL.id and norm.o_id=oper.id and oper.vid=vid_oper.id and i.id =izdel.id_class_item
group by izdel.MARKA, vid_oper.VID, oper.NAIMEN, oper.id, oper.i_id, oper.VID, i.s_caption  
order by izdel.marka, vid_oper.vid, oper.naimen)sql";

// Every kind of operation, ordered by vid, with each row's version.
inline constexpr const char* Vid_oper = R"sql(select *, xmin::text as row_version from accounts_dep.VID_OPER order by vid)sql";

// The first shift's records of :data. Those whose ok equals :ok are hidden, so the value passed
// chooses which acceptance state is left out. A worker is matched by person.id or by s_code. summa
// is (kol_vo-brak)*cena to two decimals: 10 made, 2 rejected at 1.5 gives 12.00.
inline constexpr const char* Smena1 = R"sql(select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, 
smena.cena,person.s_caption fio, izdel.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.naimen,  smena.brak, smena.kol_vo::numeric,
round((kol_vo-brak)*smena.cena::numeric, 2) as summa, smena.prize, color,time, smena.ok, vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use, smena.xmin::text as row_version
from cmn_contractor.person person, accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper 
where smena.i_id=izdel.id and smena.o_id=oper.id and (w_id=person.id or s_code::t_id=w_id) and 
oper.vid=vid_oper.id and smena.smena=1 and smena.data=:data and ok!=:ok order by 
fio, izdel.marka, vid_oper.vid, oper.naimen, color)sql";

// Shift 2, as Smena1 but with id later in the select list and ordered by fio only. A reader that
// takes the columns by position sees them in a different order from Smena1.
inline constexpr const char* Smena2 = R"sql(select smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, 
smena.cena, s_caption fio, izdel.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.naimen, smena.kol_vo::numeric, smena.brak, 
round((kol_vo-brak)*smena.cena::numeric, 2) as summa, smena.prize, smena.id, color,time,smena.ok,vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use, smena.xmin::text as row_version  
from cmn_contractor.person person,accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper 
where smena.i_id=izdel.id and smena.o_id=oper.id and (w_id=person.id or s_code::t_id=w_id) and 
oper.vid=vid_oper.id and smena.smena=2 and smena.data=:data and ok<>:ok order by fio)sql";

// Shift 3, with the same columns, order and conditions as Smena2.
inline constexpr const char* Smena3 = R"sql(select smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, 
smena.cena,s_caption fio, izdel.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn,  oper.naimen, smena.kol_vo::numeric, smena.brak, 
round((kol_vo-brak)*smena.cena::numeric, 2) as summa, smena.prize, smena.id, color,time,smena.ok,vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use, smena.xmin::text as row_version  
from cmn_contractor.person person,accounts_dep.izdel,accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper 
where smena.i_id=izdel.id and smena.o_id=oper.id and (w_id=person.id or s_code::t_id=w_id) and 
oper.vid=vid_oper.id and smena.smena=3 and smena.data=:data and ok<>:ok order by fio)sql";

// Shift 4, with the same columns, order and conditions as Smena2.
inline constexpr const char* Smena4 = R"sql(select smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, 
smena.cena,person.s_caption fio, izdel.marka, vid_oper.vid, (SELECT (CASE naimen WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, oper.naimen, smena.kol_vo::numeric, smena.brak, 
round((kol_vo-brak)*smena.cena::numeric, 2) as summa, smena.prize, smena.id , color,time,smena.ok,vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use, smena.xmin::text as row_version  
from cmn_contractor.person person,accounts_dep.izdel, accounts_dep.oper,accounts_dep.smena,accounts_dep.vid_oper 
where smena.i_id=izdel.id and smena.o_id=oper.id and (w_id=person.id or s_code::t_id=w_id) and 
oper.vid=vid_oper.id and smena.smena=4 and smena.data=:data and ok<>:ok order by fio)sql";

// H_Tabel_2, H_Tabel_3 and H_Tabel_4 are this statement with "h_tabel.smena=2", "=3" and "=4".
// A row's money (cena_all) is its worker's piecework of the whole month, every shift's, and its
// average price that money over the row's hours; the month's money is summed once per worker
// (s), not once per row from every record again. A worker without records in the month has no row.
inline constexpr const char* H_Tabel_1 = R"sql(select person.s_caption fio, 
(coalesce(d1,0)+coalesce(d2,0)+coalesce(d3,0)+coalesce(d4,0)+coalesce(d5,0)+coalesce(d6,0)+coalesce(d7,0)+coalesce(d8,0)+coalesce(d9,0)+coalesce(d10,0)+
coalesce(d11,0)+coalesce(d12,0)+coalesce(d13,0)+coalesce(d14,0)+coalesce(d15,0)+coalesce(d16,0)+coalesce(d17,0)+coalesce(d18,0)+coalesce(d19,0)+coalesce(d20,0)+
coalesce(d21,0)+coalesce(d22,0)+coalesce(d23,0)+coalesce(d24,0)+coalesce(d25,0)+coalesce(d26,0)+coalesce(d27,0)+coalesce(d28,0)+coalesce(d29,0)+coalesce(d30,0)+
coalesce(d31,0)) as summ, 
case when (coalesce(d1,0)+coalesce(d2,0)+coalesce(d3,0)+coalesce(d4,0)+coalesce(d5,0)+coalesce(d6,0)+coalesce(d7,0)+coalesce(d8,0)+coalesce(d9,0)+coalesce(d10,0)+
coalesce(d11,0)+coalesce(d12,0)+coalesce(d13,0)+coalesce(d14,0)+coalesce(d15,0)+coalesce(d16,0)+coalesce(d17,0)+coalesce(d18,0)+coalesce(d19,0)+coalesce(d20,0)+
coalesce(d21,0)+coalesce(d22,0)+coalesce(d23,0)+coalesce(d24,0)+coalesce(d25,0)+coalesce(d26,0)+coalesce(d27,0)+coalesce(d28,0)+coalesce(d29,0)+coalesce(d30,0)+
coalesce(d31,0))=0 then 0 else
(s.money/(coalesce(d1,0)+coalesce(d2,0)+coalesce(d3,0)+coalesce(d4,0)+coalesce(d5,0)+coalesce(d6,0)+coalesce(d7,0)+coalesce(d8,0)+coalesce(d9,0)+coalesce(d10,0)+
coalesce(d11,0)+coalesce(d12,0)+coalesce(d13,0)+coalesce(d14,0)+coalesce(d15,0)+coalesce(d16,0)+coalesce(d17,0)+coalesce(d18,0)+coalesce(d19,0)+coalesce(d20,0)+
coalesce(d21,0)+coalesce(d22,0)+coalesce(d23,0)+coalesce(d24,0)+coalesce(d25,0)+coalesce(d26,0)+coalesce(d27,0)+coalesce(d28,0)+coalesce(d29,0)+coalesce(d30,0)+
coalesce(d31,0))) end ::numeric(10,2) as average_price, s.money::numeric(10,2) as cena_all,
h_tabel.*
from accounts_dep.h_tabel join cmn_contractor.person on h_tabel.w_id=person.s_code::integer
join (select w_id, sum(cena*(kol_vo-brak)) as money from accounts_dep.smena where data >=:date1 and data <:date2 group by w_id) s
on s.w_id = h_tabel.w_id
where h_tabel.smena=1 and month=:mnth and h_tabel.year=:yea
order by fio)sql";

// The delete goes by id alone, with no version condition, so it removes the row whatever was
// written to it since it was read.
inline constexpr const char* Oper_del = R"sql(delete from accounts_dep.oper where id=:id)sql";

// Stored texts of the operation commands; the operation editor replaces them before each use.
inline constexpr const char* Oper_ins = R"sql(insert into accounts_dep.oper(vid, naimen, i_id, cena_new) values (:oper_vid, :naimen, :i_id, :cena_new))sql";
// The text ends with its where clause, so rowversion::change can append condition() to it.
inline constexpr const char* Oper_ed = R"sql(update accounts_dep.oper set vid=:oper_vid, naimen=:naimen, i_id=:i_id, cena_new=:cena_new where id=:id)sql";

} // namespace sharedsql
